// The on-screen video output: what it draws before, during and after playback, what it reports to
// the render source, its ticks, and where each content mode places the picture.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/views/metal_play_view.h"
#include "tests/desktop/tessel/views/player_fixture.h"

#include <QOpenGLContext>
#include <QTest>
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
}

#include <cmath>
#include <deque>

using namespace tessel;

namespace {

struct ViewFrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// A BGRA picture of one colour.
std::shared_ptr<PixelBuffer> solidPicture(int width, int height, QRgb color) {
    std::unique_ptr<AVFrame, ViewFrameFree> frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGRA;
    frame->width = width;
    frame->height = height;
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(frame->data[0] + y * frame->linesize[0])[x] = color;
    return std::make_shared<PixelBuffer>(*frame);
}

std::shared_ptr<VideoVTBFrame> videoFrame(std::shared_ptr<PixelBuffer> picture, int64_t timestamp) {
    auto frame = std::make_shared<VideoVTBFrame>(25, false);
    frame->corePixelBuffer = std::move(picture);
    frame->setTimebase({1, 25});
    frame->timestamp = timestamp;
    frame->position = timestamp * 100;
    return frame;
}

// Hands out queued frames, one per ask, and records what the view reports.
class QueuedFrames final : public OutputRenderSourceDelegate {
public:
    std::deque<std::shared_ptr<VideoVTBFrame>> frames;
    std::vector<std::pair<double, int64_t>> reported;
    int asks = 0;
    int forcedAsks = 0;

    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override {
        ++asks;
        forcedAsks += force ? 1 : 0;
        if (frames.empty()) return nullptr;
        auto frame = frames.front();
        frames.pop_front();
        return frame;
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override { return nullptr; }
    void setAudio(MediaTime, int64_t) override {}
    void setVideo(MediaTime time, int64_t position) override {
        reported.emplace_back(time.seconds(), position);
    }
};

class CountingOptions final : public TSOptions {
public:
    int videoUpdates = 0;
    void updateVideo(float, bool, const FormatDescription*) override { ++videoUpdates; }
};

class MetalPlayViewTest : public testing::Test {
protected:
    void SetUp() override {
        m_options = std::make_shared<CountingOptions>();
        m_view = std::make_unique<MetalPlayView>(m_options);
        m_view->resize(64, 32);
        m_view->setRenderSource(&m_source);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        if (!m_view->context() || !m_view->context()->isValid())
            GTEST_SKIP() << "no OpenGL 3.3 core context on this display";
        views_testing::keepGlDriverLoaded();
    }

    QImage shown() { return m_view->grabFramebuffer().convertToFormat(QImage::Format_ARGB32); }

    std::shared_ptr<CountingOptions> m_options;
    QueuedFrames m_source;
    std::unique_ptr<MetalPlayView> m_view;
};

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

TEST_F(MetalPlayViewTest, DrawsNothingUntilAFrameIsReadThenReportsItsTime) {
    m_source.frames.push_back(videoFrame(solidPicture(64, 32, kRed), 50));
    QTest::qWait(50);
    EXPECT_EQ(m_source.asks, 0);
    EXPECT_EQ(qAlpha(shown().pixel(32, 16)), 0);
    EXPECT_FALSE(m_view->pixelBuffer());

    m_view->readNextFrame();
    EXPECT_EQ(m_source.forcedAsks, 1);
    EXPECT_EQ(shown().pixel(32, 16), kRed);
    ASSERT_EQ(m_source.reported.size(), 1u);
    EXPECT_DOUBLE_EQ(m_source.reported[0].first, 2.0);
    EXPECT_EQ(m_source.reported[0].second, 5000);
    EXPECT_FALSE(m_view->isTicking());
}

TEST_F(MetalPlayViewTest, TicksDrawDueFramesAndKeepThePictureWhenNoneIsDue) {
    m_source.frames.push_back(videoFrame(solidPicture(64, 32, kRed), 1));
    m_view->play();
    EXPECT_TRUE(m_view->isTicking());
    // Generous: on a loaded machine the software renderer can hold the ticks back for seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_source.asks >= 3; }, 10000));
    m_view->pause();
    EXPECT_FALSE(m_view->isTicking());
    // Empty ticks reported nothing and left the picture.
    EXPECT_EQ(m_source.reported.size(), 1u);
    EXPECT_EQ(shown().pixel(32, 16), kRed);

    // A new size re-creates the textures once: one more update of the video, not one per frame.
    const int updatesBefore = m_options->videoUpdates;
    for (int i = 0; i < 3; ++i) {
        m_source.frames.push_back(videoFrame(solidPicture(32, 32, kBlue), 2 + i));
        m_view->readNextFrame();
        shown();
    }
    EXPECT_EQ(m_options->videoUpdates, updatesBefore + 1);

    m_view->flush();
    EXPECT_FALSE(m_view->pixelBuffer());
    EXPECT_EQ(qAlpha(shown().pixel(32, 16)), 0);
}

TEST_F(MetalPlayViewTest, NoTickAfterInvalidateEvenWhenPlayed) {
    m_view->invalidate();
    m_view->play();
    EXPECT_FALSE(m_view->isTicking());
    QTest::qWait(100);
    EXPECT_EQ(m_source.asks, 0);
}

TEST_F(MetalPlayViewTest, ContentModesPlaceThePicture) {
    // A 16 x 16 picture in the 64 x 32 view.
    m_source.frames.push_back(videoFrame(solidPicture(16, 16, kBlue), 0));
    m_view->readNextFrame();
    struct Case {
        ContentMode mode;
        QRect placed;
    };
    const Case cases[] = {
        {ContentMode::scaleToFill, QRect(0, 0, 64, 32)},
        {ContentMode::scaleAspectFit, QRect(16, 0, 32, 32)},
        {ContentMode::scaleAspectFill, QRect(0, -16, 64, 64)},
        {ContentMode::center, QRect(24, 8, 16, 16)},
        // Any other mode keeps the last placement.
        {ContentMode::redraw, QRect(24, 8, 16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_view->setContentMode(c.mode);
        EXPECT_EQ(m_view->contentMode(), c.mode);
        EXPECT_EQ(m_view->pictureRect(), c.placed);
        const QImage image = shown();
        const QRect inside = c.placed.intersected(image.rect());
        EXPECT_EQ(image.pixel(inside.left(), inside.top()), kBlue);
        EXPECT_EQ(image.pixel(inside.right(), inside.bottom()), kBlue);
        if (inside.left() > 0) {
            EXPECT_EQ(qAlpha(image.pixel(inside.left() - 1, inside.center().y())), 0);
        }
        if (inside.top() > 0) {
            EXPECT_EQ(qAlpha(image.pixel(inside.center().x(), inside.top() - 1)), 0);
        }
    }
}

// Frames of 60 fps content from the moment playback starts, each handed out when the time it is
// asked for is within half a frame of it; and the order of the compositions, reports and swaps.
class TimedFrames final : public OutputRenderSourceDelegate {
public:
    double start = 0;
    int64_t next = 0;
    int untimedAsks = 0;
    std::vector<double> shownAts;
    std::vector<char> events;  // 'c'omposed, 'r'eported, 's'wapped
    std::vector<int64_t> reportedFrames;

    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override {
        untimedAsks += force ? 0 : 1;
        return nullptr;
    }
    std::shared_ptr<VideoVTBFrame> getVideoOutputRenderShownAt(double shownAt, double) override {
        shownAts.push_back(shownAt);
        if (start + static_cast<double>(next) / 60 - shownAt >= 0.5 / 60) return nullptr;
        auto frame = std::make_shared<VideoVTBFrame>(60, false);
        frame->corePixelBuffer = solidPicture(64, 32, next % 2 ? kRed : kBlue);
        frame->setTimebase({1, 60});
        frame->timestamp = next++;
        return frame;
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override { return nullptr; }
    void setAudio(MediaTime, int64_t) override {}
    void setVideo(MediaTime time, int64_t) override {
        events.push_back('r');
        reportedFrames.push_back(std::llround(time.seconds() * 60));
    }
};

TEST_F(MetalPlayViewTest, PlayingChoosesEachFrameForItsDeadlineAndReportsItAtItsSwap) {
    TimedFrames source;
    m_view->setRenderSource(&source);
    QObject listening;
    QObject::connect(m_view.get(), &QOpenGLWidget::aboutToCompose, &listening,
                     [&] { source.events.push_back('c'); });
    // After the view's own handler, which reports.
    QObject::connect(m_view.get(), &QOpenGLWidget::frameSwapped, &listening,
                     [&] { source.events.push_back('s'); });
    source.start = currentMediaTime();
    m_view->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.reportedFrames.size() >= 10; }, 10000));
    const size_t playing = source.events.size();
    m_view->pause();
    EXPECT_EQ(source.untimedAsks, 0);
    // Chosen for when the picture will be seen, never for a time already gone.
    ASSERT_FALSE(source.shownAts.empty());
    EXPECT_GE(source.shownAts.front(), source.start);
    // Each report comes with the swap that put the picture on the screen: a composition went
    // before it, and no other swap since.
    char last = 's';
    for (size_t i = 0; i < playing; ++i) {
        if (source.events[i] == 'r') {
            EXPECT_EQ(last, 'c') << "report " << i << " came without a swap";
            EXPECT_TRUE(i + 1 < playing && source.events[i + 1] == 's')
                << "report " << i << " came before its swap";
        }
        if (source.events[i] != 'r') last = source.events[i];
    }
    // Frames are reported in order, none twice.
    for (size_t i = 1; i < source.reportedFrames.size(); ++i)
        EXPECT_GT(source.reportedFrames[i], source.reportedFrames[i - 1]);
    m_view->setRenderSource(&m_source);
}

TEST(MetalPlayViewType, RegisteredByItsName) {
    MetalPlayView::registerType();
    const std::unique_ptr<VideoOutput> output =
        VideoOutput::make("MetalPlayView", std::make_shared<TSOptions>());
    EXPECT_TRUE(dynamic_cast<MetalPlayView*>(output.get()));
}

}  // namespace
