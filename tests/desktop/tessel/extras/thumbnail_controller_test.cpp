/*
 * Runs ThumbnailController over small generated videos and checks the size, time and number of the
 * pictures, the delegate calls and the errors. The points are spread evenly over the duration and
 * each picture comes from the key frame at or before its point, so the sources put key frames at
 * known seconds. generateRow goes through the future, while getPeeks is called directly to test
 * cancelling and a failed open. A subclass of the controller makes one seek fail on demand.
 */
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/tessel_error_code.h"
#include "desktop/tessel/views/thumbnail_controller.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

#include <QFuture>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using tessel::FFThumbnail;
using tessel::TesselError;
using tessel::ThumbnailController;

// A video with a key frame every second (25 fps, GOP 25), so the frame a seek lands on is known.
QString keyFramedVideo(const QString& name, const QString& size, int seconds) {
    return makeMedia(
        name, {"-f", "lavfi", "-i", QString("testsrc=size=%1:rate=25:duration=%2").arg(size).arg(seconds),
               "-c:v", "mpeg4", "-g", "25", "-pix_fmt", "yuv420p"});
}

// result() blocks until the row is done and rethrows an exception from the task, which is how the
// failure test receives its TesselError.
std::vector<FFThumbnail> generateRow(ThumbnailController& controller, const QString& file, int width) {
    QFuture<std::vector<FFThumbnail>> future = controller.generateThumbnail(QUrl::fromLocalFile(file), width);
    return future.result();
}

// Records each notification in parallel vectors, one entry in each per call. The lock covers calls
// made off the test's thread; the test reads the vectors once the future has finished.
class RecordingThumbnailDelegate : public tessel::ThumbnailControllerDelegate {
public:
    void thumbnailsChanged(const std::vector<FFThumbnail>& thumbnails, const QUrl& url, int index) override {
        std::lock_guard lock(mutex);
        sizes.push_back(thumbnails.size());
        indexes.push_back(index);
        urls.push_back(url);
    }
    std::mutex mutex;
    std::vector<size_t> sizes;
    std::vector<int> indexes;
    std::vector<QUrl> urls;
};

// size is the source picture as testsrc takes it, thumbWidth the width asked for, and width and
// height what must come out.
struct ThumbnailSizeCase {
    const char* name;
    const char* size;
    int thumbWidth;
    int width;
    int height;
};

class ThumbnailSizeTest : public ::testing::TestWithParam<ThumbnailSizeCase> {};

TEST_P(ThumbnailSizeTest, ScalesToTheWidthKeepingTheProportionsTruncated) {
    const ThumbnailSizeCase& c = GetParam();
    const QString file = keyFramedVideo(QString("%1.mp4").arg(c.name), c.size, 2);
    ASSERT_FALSE(file.isEmpty());
    ThumbnailController controller(2);
    const std::vector<FFThumbnail> thumbnails = generateRow(controller, file, c.thumbWidth);
    ASSERT_EQ(thumbnails.size(), 2u);
    for (const FFThumbnail& thumbnail : thumbnails) {
        EXPECT_EQ(thumbnail.image.width(), c.width);
        EXPECT_EQ(thumbnail.image.height(), c.height);
    }
}

// 200 * 720 / 1280 = 112.5 is cut to 112, the case that tells truncation from rounding up; 160 *
// 1080 / 1920 is exactly 90.
INSTANTIATE_TEST_SUITE_P(Sizes, ThumbnailSizeTest,
                         ::testing::Values(ThumbnailSizeCase{"hd720", "1280x720", 200, 200, 112},
                                           ThumbnailSizeCase{"hd1080", "1920x1080", 160, 160, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailControllerTest, EachPictureCarriesTheTimeOfTheKeyFrameBeforeItsPoint) {
    const QString file = keyFramedVideo("row.mp4", "320x180", 10);
    ASSERT_FALSE(file.isEmpty());
    ThumbnailController controller(4);
    // The test keeps its own shared_ptr, so the delegate and its records last to the end whatever
    // the controller holds.
    auto delegate = std::make_shared<RecordingThumbnailDelegate>();
    controller.setDelegate(delegate);
    const std::vector<FFThumbnail> thumbnails = generateRow(controller, file, 160);

    // Points at 0, 2.5, 5 and 7.5 s; the decoded frames are those of the key frames at or before.
    ASSERT_EQ(thumbnails.size(), 4u);
    // Ten seconds over four pictures gives steps of 2.5 s. With a key frame each second, 2.5 falls
    // back to 2 and 7.5 to 7.
    const double expected[] = {0, 2, 5, 7};
    for (size_t i = 0; i < thumbnails.size(); ++i) EXPECT_DOUBLE_EQ(thumbnails[i].time, expected[i]) << i;
    EXPECT_EQ(delegate->indexes, (std::vector<int>{0, 1, 2, 3}));
    // The delegate gets the row made so far after each picture, so its size is the index plus one.
    EXPECT_EQ(delegate->sizes, (std::vector<size_t>{1, 2, 3, 4}));
    EXPECT_EQ(delegate->urls.front(), QUrl::fromLocalFile(file));
}

// Fails the seek of one point, as a demuxer does past what it can reach.
class FailingSeekController : public ThumbnailController {
public:
    FailingSeekController(int count, int failingIndex)
        : ThumbnailController(count), m_failingIndex(failingIndex) {}

protected:
    int seekPoint(AVFormatContext* format, int streamIndex, int64_t timestamp, int index) override {
        // A negative AVERROR value is how FFmpeg calls signal failure; the other points go on to
        // the real seek.
        if (index == m_failingIndex) return AVERROR(EIO);
        return ThumbnailController::seekPoint(format, streamIndex, timestamp, index);
    }

private:
    int m_failingIndex;
};

TEST(ThumbnailControllerTest, AFailedSeekEndsTheRowWithThePicturesMadeSoFar) {
    const QString file = keyFramedVideo("row.mp4", "320x180", 10);
    ASSERT_FALSE(file.isEmpty());
    // Five points over 10 s lie at 0, 2, 4, 6 and 8 s. Index 3 fails at 6 s, leaving the three
    // pictures before it.
    FailingSeekController controller(5, 3);
    const std::vector<FFThumbnail> thumbnails = generateRow(controller, file, 64);
    ASSERT_EQ(thumbnails.size(), 3u);
    EXPECT_DOUBLE_EQ(thumbnails[2].time, 4);  // the point at 4 s
}

TEST(ThumbnailControllerTest, CancellingStopsBeforeTheNextPoint) {
    const QString file = keyFramedVideo("row.mp4", "320x180", 10);
    ASSERT_FALSE(file.isEmpty());
    ThumbnailController controller(4);
    int asked = 0;
    // The predicate answers false twice and true on the third call, so two pictures mean that it
    // is asked once before each point.
    const std::vector<FFThumbnail> thumbnails =
        controller.getPeeks(QUrl::fromLocalFile(file), 64, [&asked] { return ++asked > 2; });
    EXPECT_EQ(thumbnails.size(), 2u);
}

// file is a function pointer so that the media is made when the case runs, not when the parameter
// list is built.
struct ThumbnailFailureCase {
    const char* name;
    QString (*file)();
    int count;
    int thumbWidth;
    std::string description;
};

QString audioOnly() {
    return makeMedia("tone.m4a", {"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a", "aac"});
}
QString oneFrameRawVideo() {
    // A raw stream of one frame has no frame rate to average.
    return makeMedia("one.h264",
                     {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-frames:v", "1"});
}
QString rawVideo() {
    // A raw stream has a frame rate but no container duration.
    return makeMedia("two.h264", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=2"});
}
QString smallVideo() { return keyFramedVideo("small.mp4", "320x180", 2); }

class ThumbnailFailureTest : public ::testing::TestWithParam<ThumbnailFailureCase> {};

TEST_P(ThumbnailFailureTest, FailsWithAnEngineErrorBeforeDecoding) {
    const ThumbnailFailureCase& c = GetParam();
    const QString file = c.file();
    ASSERT_FALSE(file.isEmpty());
    ThumbnailController controller(c.count);
    try {
        generateRow(controller, file, c.thumbWidth);
        // FAIL() records the failure and returns instead of throwing a TesselError, so the handler
        // below cannot swallow it.
        FAIL() << "no error";
    } catch (const TesselError& error) {
        EXPECT_EQ(error.localizedDescription(), c.description);
        EXPECT_EQ(error.code(), 0);
    }
}

// The last four cases use a video that other arguments could handle, so the count or width alone
// must cause the failure.
INSTANTIATE_TEST_SUITE_P(
    Failures, ThumbnailFailureTest,
    ::testing::Values(
        ThumbnailFailureCase{"audioOnly", audioOnly, 3, 160, "No video stream"},
        ThumbnailFailureCase{"noFrameRate", oneFrameRawVideo, 3, 160, "Avg frame rate = 0, ignore"},
        ThumbnailFailureCase{"noDuration", rawVideo, 3, 160, "No duration to place thumbnails in"},
        ThumbnailFailureCase{"countZero", smallVideo, 0, 160, "thumbnailCount must be at least 1"},
        ThumbnailFailureCase{"countNegative", smallVideo, -2, 160, "thumbnailCount must be at least 1"},
        ThumbnailFailureCase{"widthZero", smallVideo, 3, 0, "thumbWidth must be at least 1"},
        ThumbnailFailureCase{"heightOverflows", smallVideo, 3, std::numeric_limits<int32_t>::max(),
                             "Thumbnail height out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailControllerTest, AnInputThatCannotBeOpenedFailsWithTheOpenError) {
    ThumbnailController controller(2);
    try {
        // missing.mp4 is not generated here, so opening it fails with ENOENT. That FFmpeg code
        // must survive as the underlying error beneath the engine's own code.
        controller.getPeeks(QUrl::fromLocalFile(mediaDir().filePath("missing.mp4")), 160);
        FAIL() << "no error";
    } catch (const TesselError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(tessel::TesselErrorCode::formatOpenInput));
        ASSERT_TRUE(error.underlyingError().has_value());
        EXPECT_EQ(error.underlyingError()->code, AVERROR(ENOENT));
    }
}

}  // namespace
