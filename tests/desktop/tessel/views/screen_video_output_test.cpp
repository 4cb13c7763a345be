// The on-screen video output, drawn with GL and painted with the raster engine: what it shows
// before, during and after playback, what it reports to the render source and when, its ticks,
// where each content mode places the picture; which of the two a process makes; and of the
// painted one, that its picture reaches the screen right way up, in place and in colour under the
// widgets above it, without the window ever being composed through GL.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/views/metal_play_view.h"
#include "desktop/tessel/views/raster_play_view.h"
#include "desktop/tessel/views/software_rasteriser.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/desktop/tessel/views/screen_output.h"
#include "tests/desktop/tessel/views/test_pictures.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

using namespace tessel;
using namespace views_testing;

namespace {

// A BGRA picture of one colour.
std::shared_ptr<PixelBuffer> solidPicture(int width, int height, QRgb color) {
    BarFrame frame = allocatedBarFrame(AV_PIX_FMT_BGRA, width, height);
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

enum class Drawing { gl, raster };

std::unique_ptr<ScreenVideoOutput> outputDrawn(Drawing drawing, std::shared_ptr<TSOptions> options) {
    if (drawing == Drawing::gl) return std::make_unique<MetalPlayView>(std::move(options));
    return std::make_unique<RasterPlayView>(std::move(options));
}

// The window of `widget` as the window system holds it: what reached the screen.
QImage onScreen(QWidget* widget) {
    QWidget* window = widget->window();
    QScreen* screen = window->screen();
    return screen ? screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32)
                  : QImage();
}

class ScreenVideoOutputTest : public testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        m_options = std::make_shared<CountingOptions>();
        m_output = outputDrawn(GetParam(), m_options);
        m_view = m_output->view();
        m_view->resize(64, 32);
        // The suite's other programs share the display and open their windows at its top left,
        // above this one when they come later; what the screen shows here is this window's own
        // only where theirs do not reach.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_view->move(screen->geometry().bottomRight() -
                         QPoint(m_view->width() + 8, m_view->height() + 8));
        m_output->setRenderSource(&m_source);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        if (auto* gl = dynamic_cast<MetalPlayView*>(m_output.get());
            gl && (!gl->context() || !gl->context()->isValid()))
            GTEST_SKIP() << "no OpenGL 3.3 core context on this display";
        views_testing::keepGlDriverLoaded();
    }

    QImage shown() { return m_output->grabPicture().convertToFormat(QImage::Format_ARGB32); }

    std::shared_ptr<CountingOptions> m_options;
    QueuedFrames m_source;
    std::unique_ptr<ScreenVideoOutput> m_output;
    QWidget* m_view = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Drawn, ScreenVideoOutputTest, testing::Values(Drawing::gl, Drawing::raster),
                         [](const testing::TestParamInfo<Drawing>& info) {
                             return info.param == Drawing::gl ? "WithGl" : "Painted";
                         });

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

TEST_P(ScreenVideoOutputTest, DrawsNothingUntilAFrameIsReadThenReportsItsTime) {
    m_source.frames.push_back(videoFrame(solidPicture(64, 32, kRed), 50));
    QTest::qWait(50);
    EXPECT_EQ(m_source.asks, 0);
    EXPECT_EQ(qAlpha(shown().pixel(32, 16)), 0);
    EXPECT_FALSE(m_output->pixelBuffer());

    m_output->readNextFrame();
    EXPECT_EQ(m_source.forcedAsks, 1);
    EXPECT_EQ(shown().pixel(32, 16), kRed);
    ASSERT_EQ(m_source.reported.size(), 1u);
    EXPECT_DOUBLE_EQ(m_source.reported[0].first, 2.0);
    EXPECT_EQ(m_source.reported[0].second, 5000);
    EXPECT_FALSE(m_output->isTicking());
}

TEST_P(ScreenVideoOutputTest, TicksDrawDueFramesAndKeepThePictureWhenNoneIsDue) {
    m_source.frames.push_back(videoFrame(solidPicture(64, 32, kRed), 1));
    m_output->play();
    EXPECT_TRUE(m_output->isTicking());
    // Generous: on a loaded machine the software renderer can hold the ticks back for seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_source.asks >= 3; }, 10000));
    m_output->pause();
    EXPECT_FALSE(m_output->isTicking());
    // Empty ticks reported nothing and left the picture.
    EXPECT_EQ(m_source.reported.size(), 1u);
    EXPECT_EQ(shown().pixel(32, 16), kRed);

    // A new size is told once as a new video, not once per frame.
    const int updatesBefore = m_options->videoUpdates;
    for (int i = 0; i < 3; ++i) {
        m_source.frames.push_back(videoFrame(solidPicture(32, 32, kBlue), 2 + i));
        m_output->readNextFrame();
        shown();
    }
    EXPECT_EQ(m_options->videoUpdates, updatesBefore + 1);

    m_output->flush();
    EXPECT_FALSE(m_output->pixelBuffer());
    EXPECT_EQ(qAlpha(shown().pixel(32, 16)), 0);
}

TEST_P(ScreenVideoOutputTest, NoTickAfterInvalidateEvenWhenPlayed) {
    m_output->invalidate();
    m_output->play();
    EXPECT_FALSE(m_output->isTicking());
    QTest::qWait(100);
    EXPECT_EQ(m_source.asks, 0);
}

TEST_P(ScreenVideoOutputTest, ContentModesPlaceThePicture) {
    // A 16 x 16 picture in the 64 x 32 view.
    m_source.frames.push_back(videoFrame(solidPicture(16, 16, kBlue), 0));
    m_output->readNextFrame();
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
        m_output->setContentMode(c.mode);
        EXPECT_EQ(m_output->contentMode(), c.mode);
        EXPECT_EQ(m_output->pictureRect(), c.placed);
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
// asked for is within half a frame of it; and the order of the view's paints, the reports and
// the arrivals on the screen.
class TimedFrames final : public OutputRenderSourceDelegate {
public:
    double start = 0;
    int64_t next = 0;
    int untimedAsks = 0;
    std::vector<double> shownAts;
    std::vector<char> events;  // 'p'ainted, 'r'eported, 's'hown
    std::vector<int64_t> reportedFrames;
    std::function<void(int64_t frame)> onReport;

    static QRgb colourOf(int64_t frame) { return frame % 2 ? kRed : kBlue; }

    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override {
        untimedAsks += force ? 0 : 1;
        return nullptr;
    }
    std::shared_ptr<VideoVTBFrame> getVideoOutputRenderShownAt(double shownAt, double) override {
        shownAts.push_back(shownAt);
        if (start + static_cast<double>(next) / 60 - shownAt >= 0.5 / 60) return nullptr;
        auto frame = std::make_shared<VideoVTBFrame>(60, false);
        frame->corePixelBuffer = solidPicture(64, 32, colourOf(next));
        frame->setTimebase({1, 60});
        frame->timestamp = next++;
        return frame;
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override { return nullptr; }
    void setAudio(MediaTime, int64_t) override {}
    void setVideo(MediaTime time, int64_t) override {
        events.push_back('r');
        reportedFrames.push_back(std::llround(time.seconds() * 60));
        if (onReport) onReport(reportedFrames.back());
    }
};

// Notes each paint of a widget.
class PaintLog final : public QObject {
public:
    PaintLog(QWidget* widget, std::vector<char>& events) : m_events(events) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_events.push_back('p');
        return false;
    }

private:
    std::vector<char>& m_events;
};

TEST_P(ScreenVideoOutputTest, PlayingChoosesEachFrameForItsDeadlineAndReportsItAsItReachesTheScreen) {
    TimedFrames source;
    m_output->setRenderSource(&source);
    PaintLog paints(m_view, source.events);
    std::vector<std::pair<double, double>> presentations;
    m_output->setShownListener([&](double began, double shownAt) {
        source.events.push_back('s');
        presentations.emplace_back(began, shownAt);
    });
    // Playing, the picture a report tells of is on the screen by then.
    std::vector<int64_t> reportedOffScreen;
    bool playing = true;
    source.onReport = [&](int64_t frame) {
        const QImage window = onScreen(m_view);
        if (playing && (window.isNull() || window.pixel(m_view->mapTo(m_view->window(), QPoint(32, 16))) !=
                                               TimedFrames::colourOf(frame)))
            reportedOffScreen.push_back(frame);
    };
    source.start = currentMediaTime();
    m_output->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.reportedFrames.size() >= 10; }, 10000));
    const size_t played = source.events.size();
    playing = false;
    m_output->pause();
    m_output->setShownListener({});
    EXPECT_EQ(source.untimedAsks, 0);
    // Chosen for when the picture will be seen, never for a time already gone.
    ASSERT_FALSE(source.shownAts.empty());
    EXPECT_GE(source.shownAts.front(), source.start);
    // Each report comes as the picture reaches the screen: a paint of the view went before it, and
    // no other report since; the arrival is told right after.
    char last = 's';
    for (size_t i = 0; i < played; ++i) {
        if (source.events[i] == 'r') {
            EXPECT_EQ(last, 'p') << "report " << i << " came without a paint";
            EXPECT_TRUE(i + 1 < played && source.events[i + 1] == 's')
                << "report " << i << " came without its arrival";
        }
        if (source.events[i] != 's') last = source.events[i];
    }
    for (const auto& [began, shownAt] : presentations) EXPECT_LE(began, shownAt);
    EXPECT_EQ(reportedOffScreen, std::vector<int64_t>()) << "frames reported before they were on the screen";
    // Frames are reported in order, none twice.
    for (size_t i = 1; i < source.reportedFrames.size(); ++i)
        EXPECT_GT(source.reportedFrames[i], source.reportedFrames[i - 1]);
    m_output->setRenderSource(&m_source);
}

// GL's renderer name, where GL starts.
std::optional<bool> glRendersInSoftware() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) return std::nullopt;
    const bool software =
        isSoftwareRasteriser(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    context.doneCurrent();
    return software;
}

// Sets VELMORA_VIDEO_OUTPUT for a scope.
class ForcedDrawing {
public:
    explicit ForcedDrawing(const char* value) : m_before(qgetenv("VELMORA_VIDEO_OUTPUT")) {
        if (value)
            qputenv("VELMORA_VIDEO_OUTPUT", value);
        else
            qunsetenv("VELMORA_VIDEO_OUTPUT");
    }
    ~ForcedDrawing() {
        if (m_before.isNull())
            qunsetenv("VELMORA_VIDEO_OUTPUT");
        else
            qputenv("VELMORA_VIDEO_OUTPUT", m_before);
    }

private:
    QByteArray m_before;
};

TEST(ScreenVideoOutputType, PaintedWhereGlRendersOnTheCpuUnlessForcedAndGlForTheSphere) {
    ScreenVideoOutput::registerType();
    struct Case {
        const char* forced;
        DisplayEnum display;
        bool painted;
    };
    const std::optional<bool> software = glRendersInSoftware();
    const Case cases[] = {
        {"gl", DisplayEnum::plane, false},
        {"raster", DisplayEnum::plane, true},
        {"raster", DisplayEnum::vr, false},
        {"raster", DisplayEnum::vrBox, false},
        {nullptr, DisplayEnum::plane, software.value_or(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.forced ? c.forced : "unset") + " " +
                     std::to_string(static_cast<int>(c.display)));
        const ForcedDrawing forced(c.forced);
        auto options = std::make_shared<TSOptions>();
        options->display = c.display;
        const std::unique_ptr<VideoOutput> output = VideoOutput::make("MetalPlayView", options);
        EXPECT_EQ(dynamic_cast<RasterPlayView*>(output.get()) != nullptr, c.painted);
        EXPECT_EQ(dynamic_cast<MetalPlayView*>(output.get()) != nullptr, !c.painted);
    }
    keepGlDriverLoaded();
}

// The painted output in a window of its own, under a widget that stands for the controls.
class RasterPlayViewTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.resize(200, 120);
        QPalette grey = m_window.palette();
        grey.setColor(QPalette::Window, QColor(kGrey));
        m_window.setPalette(grey);
        m_window.setAutoFillBackground(true);
        m_output = std::make_unique<RasterPlayView>(std::make_shared<TSOptions>(), &m_window);
        m_output->setGeometry(20, 10, 160, 100);
        m_output->setRenderSource(&m_source);
        m_controls.setParent(&m_window);
        QPalette green = m_controls.palette();
        green.setColor(QPalette::Window, QColor(kGreen));
        m_controls.setPalette(green);
        m_controls.setAutoFillBackground(true);
        m_controls.setGeometry(90, 50, 20, 20);
        m_controls.raise();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void TearDown() override { m_output->setRenderSource(nullptr); }

    static constexpr QRgb kGrey = 0xff404040;
    static constexpr QRgb kGreen = 0xff00ff00;
    QWidget m_window;
    QueuedFrames m_source;
    std::unique_ptr<RasterPlayView> m_output;
    QWidget m_controls;
};

TEST_F(RasterPlayViewTest, ThePictureReachesTheWindowRightWayUpInPlaceAndInColourUnderTheWidgetsAbove) {
    const uint8_t colors[4][3] = {{191, 0, 0}, {0, 191, 0}, {0, 0, 191}, {191, 191, 0}};
    m_source.frames.push_back(
        videoFrame(std::make_shared<PixelBuffer>(*quarters(AV_PIX_FMT_YUV420P, 64, 32, colors)), 0));
    m_output->readNextFrame();
    // Fitted, the 2:1 picture takes the view's width, 160 x 80, in the middle of its 100 lines.
    ASSERT_EQ(m_output->pictureRect(), QRect(0, 10, 160, 80));
    const QPoint origin = m_output->mapTo(&m_window, QPoint(0, 10));
    const QPoint centres[4] = {origin + QPoint(40, 20), origin + QPoint(120, 20), origin + QPoint(40, 60),
                               origin + QPoint(120, 60)};
    const auto showsQuarters = [&] {
        const QImage window = onScreen(&m_window);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const QColor got = window.pixelColor(centres[quarter]);
            if (std::abs(got.red() - colors[quarter][0]) > 4 ||
                std::abs(got.green() - colors[quarter][1]) > 4 ||
                std::abs(got.blue() - colors[quarter][2]) > 4)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(showsQuarters, 5000)) << "the quarters never reached the window";
    const QImage window = onScreen(&m_window);
    // The band above the picture shows what lies under the view; the controls stay on top.
    EXPECT_EQ(window.pixel(origin + QPoint(80, -5)), kGrey);
    EXPECT_EQ(window.pixel(m_controls.geometry().center()), kGreen);
    // What the view tells it shows is what the window holds.
    const QImage grabbed = m_output->grabPicture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed.pixel(40, 30), window.pixel(centres[0]));
    // Played, the window is still painted by the raster engine: no GL widget, no GL surface.
    m_source.frames.push_back(
        videoFrame(std::make_shared<PixelBuffer>(*quarters(AV_PIX_FMT_YUV420P, 64, 32, colors)), 1));
    m_output->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_source.reported.size() >= 2; }, 5000));
    m_output->pause();
    EXPECT_TRUE(m_window.findChildren<QOpenGLWidget*>().isEmpty());
    EXPECT_EQ(m_window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

TEST_F(RasterPlayViewTest, APictureReadWhilePausedIsOnTheWindowWhenTheReadReturns) {
    // The first picture of a video opened paused, or of another quality replacing one: the student
    // sees it without waiting for the window's next update.
    m_source.frames.push_back(videoFrame(solidPicture(64, 32, kRed), 0));
    m_output->readNextFrame();
    // Beside the controls, which sit over the middle.
    const QPoint inPicture = m_output->mapTo(&m_window, QPoint(30, 50));
    EXPECT_EQ(onScreen(&m_window).pixel(inPicture), kRed);
}

TEST_F(RasterPlayViewTest, BarsOfEachFormatMatchTheSoftwareConverter) {
    const int height = 64;
    for (const BarCase& c : kBarCases) {
        SCOPED_TRACE(c.name);
        const BarFrame bars = colourBars(c.format, c.width, height, c.standard, c.fullRange);
        m_output->resize(c.width, height);
        m_source.frames.push_back(videoFrame(std::make_shared<PixelBuffer>(barPicture(*bars, c)), 0));
        m_output->readNextFrame();
        expectBarsOf(*bars, c, m_output->grabPicture());
    }
}

// The contrast the painted output is for: a GL view in a window turns the window's own surface to
// GL, so that Qt composes all of it through GL from then on.
TEST(MetalPlayViewWindow, AShownGlViewTurnsItsWindowToGlComposition) {
    QWidget window;
    window.resize(120, 80);
    MetalPlayView view(std::make_shared<TSOptions>(), &window);
    view.setGeometry(10, 10, 64, 32);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (!view.context() || !view.context()->isValid())
        GTEST_SKIP() << "no OpenGL 3.3 core context on this display";
    EXPECT_EQ(window.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
    keepGlDriverLoaded();
}

}  // namespace
