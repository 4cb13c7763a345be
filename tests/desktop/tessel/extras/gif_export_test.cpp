/*
 * Exports GIFs from short generated videos with generateGIF and checks both the callbacks and the
 * written file. GIFExportLog::run starts an export, gathers its callbacks and blocks until it
 * ends, so the tests can then read the log and open the result. Delays, loop count and pictures
 * are read back with ffprobe, QImageReader and QMovie. Failing exports must complete once with an
 * error and leave no file.
 */
#include "desktop/tessel/views/generate_gif.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using tessel::generateGIF;
using tessel::TesselError;

// The clip lasts two seconds, which the failure case past its end counts on; callers check for an
// empty path before exporting.
QString gifSourceVideo() {
    return makeMedia("gif_source.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2",
                                        "-c:v", "mpeg4", "-g", "25", "-pix_fmt", "yuv420p"});
}

// What one export reported: every progress value and every completion.
struct GIFExportLog {
    // Both callbacks lock this before they append; the tests read the vectors unlocked, after
    // run() has returned.
    std::mutex mutex;
    std::vector<double> progress;
    std::vector<std::optional<std::string>> completions;  // the error text, none for success

    // Blocking until the export ends also keeps the log alive while the callbacks, which capture
    // this, can still be called.
    void run(const QString& asset, double begin, double end, double interval, const QString& savePath) {
        generateGIF(
            QUrl::fromLocalFile(asset), begin, end, interval, QUrl::fromLocalFile(savePath),
            [this](double fraction) {
                std::lock_guard lock(mutex);
                progress.push_back(fraction);
            },
            [this](const std::optional<TesselError>& error) {
                std::lock_guard lock(mutex);
                completions.push_back(error ? std::optional<std::string>(error->localizedDescription())
                                            : std::nullopt);
            })
            .waitForFinished();
    }
};

// The duration of each packet of the GIF, in its time base (centiseconds), by ffprobe.
std::vector<int> probedGIFDelays(const QString& path) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "packet=duration", "-of", "csv=p=0", path});
    // An ffprobe that cannot start or runs past 30 seconds yields an empty list, which then fails
    // the comparison with the expected delays.
    if (!probe.waitForFinished(30000)) return {};
    std::vector<int> delays;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty()) delays.push_back(line.trimmed().toInt());
    return delays;
}

// The length of progress doubles as the expected number of pictures, since one value is reported
// for each.
struct GIFSpanCase {
    const char* name;
    double end;
    std::vector<double> progress;
};

class GIFSpanTest : public ::testing::TestWithParam<GIFSpanCase> {};

TEST_P(GIFSpanTest, WritesOnePictureAnIntervalShownForAQuarterSecondLoopingForever) {
    const GIFSpanCase& c = GetParam();
    const QString source = gifSourceVideo();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("span.gif");
    GIFExportLog log;
    log.run(source, 0, c.end, 0.25, path);

    EXPECT_EQ(log.completions, (std::vector<std::optional<std::string>>{std::nullopt}));
    ASSERT_EQ(log.progress.size(), c.progress.size());
    for (size_t i = 0; i < c.progress.size(); ++i) EXPECT_DOUBLE_EQ(log.progress[i], c.progress[i]);

    const std::vector<int> delays = probedGIFDelays(path);
    // 25 centiseconds are the 0.25 s interval. The last picture gets the full delay too, even
    // where the span ends partway through it.
    EXPECT_EQ(delays, std::vector<int>(c.progress.size(), 25));
    QMovie movie(path);
    ASSERT_TRUE(movie.isValid());
    EXPECT_EQ(movie.frameCount(), static_cast<int>(c.progress.size()));
    QImageReader reader(path);
    EXPECT_EQ(reader.loopCount(), -1);  // endless
    // The reader's delay, not the movie's: the movie takes off the time it spent decoding.
    ASSERT_FALSE(reader.read().isNull());
    EXPECT_EQ(reader.nextImageDelay(), 250);
    ASSERT_TRUE(movie.jumpToFrame(0));
    EXPECT_EQ(movie.currentImage().size(), QSize(160, 120));
    // The test picture moves every frame: each sampled time shows a picture of its own.
    QImage previous = movie.currentImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 1; i < movie.frameCount(); ++i) {
        ASSERT_TRUE(movie.jumpToFrame(i));
        const QImage current = movie.currentImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(current, previous) << i;
        previous = current;
    }
}

// The number of pictures is the span divided by the interval, rounded up: 1.0 / 0.25 = 4 with
// progress in quarters, while 1.1 / 0.25 = 4.4 makes 5 with progress in fifths.
INSTANTIATE_TEST_SUITE_P(Spans, GIFSpanTest,
                         ::testing::Values(GIFSpanCase{"whole", 1.0, {0.25, 0.5, 0.75, 1.0}},
                                           GIFSpanCase{"partPicture", 1.1, {0.2, 0.4, 0.6, 0.8, 1.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GIFExportTest, AnExistingFileIsReplaced) {
    const QString source = gifSourceVideo();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath("old.gif");
    {
        // The inner block closes the old file, so its bytes are written out before the export
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    GIFExportLog log;
    log.run(source, 0.5, 1.0, 0.25, path);
    EXPECT_EQ(log.completions, (std::vector<std::optional<std::string>>{std::nullopt}));
    // (1.0 - 0.5) / 0.25 = 2 pictures.
    EXPECT_EQ(QMovie(path).frameCount(), 2);
}

struct GIFFailureCase {
    const char* name;
    bool audioOnly;
    double begin;
    double end;
    double interval;
    bool missingFolder;
    size_t progressBeforeFailure;
};

class GIFFailureTest : public ::testing::TestWithParam<GIFFailureCase> {};

TEST_P(GIFFailureTest, ReportsOneFailureAndLeavesNoFile) {
    const GIFFailureCase& c = GetParam();
    const QString source =
        c.audioOnly ? makeMedia("gif_tone.m4a", {"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"})
                    : gifSourceVideo();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir dir;
    // The folder "none" does not exist in the new temporary directory, so the output cannot be
    // created there.
    const QString path = c.missingFolder ? dir.filePath("none/out.gif") : dir.filePath("out.gif");
    GIFExportLog log;
    log.run(source, c.begin, c.end, c.interval, path);
    // front() below needs an element, and a second completion would break the rule of one report
    // per export.
    ASSERT_EQ(log.completions.size(), 1u);
    EXPECT_TRUE(log.completions.front().has_value());
    EXPECT_EQ(log.progress.size(), c.progressBeforeFailure);
    EXPECT_FALSE(QFile::exists(path));
}

// pastTheEnd asks for six times, of which 1.5 and 1.75 s succeed before 2.0 s fails, hence two
// progress values. The other cases expect none, so they must fail before a first picture is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Failures, GIFFailureTest,
    ::testing::Values(GIFFailureCase{"noPictures", false, 1.0, 1.0, 0.25, false, 0},
                      GIFFailureCase{"endBeforeBegin", false, 1.0, 0.5, 0.25, false, 0},
                      GIFFailureCase{"zeroInterval", false, 0, 1.0, 0, false, 0},
                      // 1.5 … 2.75 s of a 2-second video: the first time past the end fails.
                      GIFFailureCase{"pastTheEnd", false, 1.5, 3.0, 0.25, false, 2},
                      GIFFailureCase{"audioOnly", true, 0, 1.0, 0.25, false, 0},
                      GIFFailureCase{"missingFolder", false, 0, 1.0, 0.25, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
