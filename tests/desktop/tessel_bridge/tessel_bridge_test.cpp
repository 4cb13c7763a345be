/*
 * Drives the bridge plug-in and its platform view as the app does, through the messenger and
 * method channel, with real clips played by the engine. `BridgeTest` registers the plug-in, shows
 * views from the registry and turns channel calls into waiting ones; `LessonTest` adds a full run
 * of a lesson that its streamed and downloaded tests share. Results are read back from several
 * places: channel replies, pixels grabbed from the view, the size of the audio file on disk, and
 * requests recorded by a local server. The first tests need no player and check argument reading,
 * log level names and the redaction of log lines. Engine options and the log level are global to
 * the process, so a test that changes them also puts them back or sets them again in `SetUp`.
 */
#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/views/mac_video_player_view.h"
#include "desktop/tessel/views/subtitle_back_view.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_platform_view.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"
#include "platform/embedder/plugin_registrar.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/desktop/tessel/subtitles/recording_server.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/desktop/tessel/views/screen_output.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using platform::EncodableValue;
using platform::MethodResponse;
using tessel_bridge::PlayerViewParameters;
using tessel_bridge::TesselBridgePlugin;
using tessel_bridge::TesselPlatformView;

namespace {

// Builds a channel argument map with text keys; the values may be of any encodable type, which
// lets the cases below pass a number where text is expected. Entries are appended in the order
// given.
EncodableValue textMap(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
    EncodableValue::Map map;
    for (const auto& [key, value] : entries) map.emplace_back(EncodableValue(key), value);
    return EncodableValue(std::move(map));
}

TEST(PlayerViewParametersRead, TextValuesOnlyAndTheirDefaults) {
    struct Case {
        const char* label;
        EncodableValue arguments;
        bool isDownloaded;
        double delay;
    };
    // Only the exact text "1" sets `isDownloaded`, and a delay counts only when the whole text is
    // a number: "2.5" gives 2.5, while " 2.5", "2.5s", "" and the number 2.5 all leave the default
    // of 2.0. Arguments that are not a map give the defaults too.
    const Case cases[] = {
        {"one marks a file path", textMap({{"isDownloaded", "1"}}), true, 2.0},
        {"true is no file path", textMap({{"isDownloaded", "true"}}), false, 2.0},
        {"yes is no file path", textMap({{"isDownloaded", "yes"}}), false, 2.0},
        {"number is no text", textMap({{"isDownloaded", 1}, {"delay", 2.5}}), false, 2.0},
        {"delay as text", textMap({{"delay", "2.5"}}), false, 2.5},
        {"leading blank", textMap({{"delay", " 2.5"}}), false, 2.0},
        {"trailing letters", textMap({{"delay", "2.5s"}}), false, 2.0},
        {"empty delay", textMap({{"delay", ""}}), false, 2.0},
        {"not a map", EncodableValue("videoUrl"), false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PlayerViewParameters read = PlayerViewParameters::read(c.arguments);
        EXPECT_EQ(read.isDownloaded, c.isDownloaded);
        EXPECT_DOUBLE_EQ(read.delay, c.delay);
    }
    // The keys differ from the fields here: "title" is read into `name` and "watermark" into
    // `watermarkText`.
    const PlayerViewParameters full =
        PlayerViewParameters::read(textMap({{"videoUrl", "https://example.test/a.m3u8"},
                                            {"title", "Lesson"},
                                            {"watermark", "98"},
                                            {"referer", "r"}}));
    EXPECT_EQ(full.videoUrl, QStringLiteral("https://example.test/a.m3u8"));
    EXPECT_EQ(full.name, QStringLiteral("Lesson"));
    EXPECT_EQ(full.watermarkText, QStringLiteral("98"));
    EXPECT_EQ(full.referer, QStringLiteral("r"));
    // With null arguments the link, name and watermark stay unset, while the referer becomes an
    // empty string, so callers need no check before reading it.
    const PlayerViewParameters none = PlayerViewParameters::read(EncodableValue());
    EXPECT_FALSE(none.videoUrl || none.name || none.watermarkText);
    EXPECT_TRUE(none.referer.isEmpty());
}

TEST(PlayerLogSetting, NamesALevelOrNothing) {
    using tessel::LogLevel;
    // Blanks around the name and its case do not matter. Anything else, a number such as "48"
    // included, gives no level instead of falling back to a default.
    const std::pair<const char*, std::optional<LogLevel>> cases[] = {
        {"debug", LogLevel::debug}, {" Info ", LogLevel::info}, {"WARNING", LogLevel::warning},
        {"trace", LogLevel::trace}, {"", std::nullopt},         {"48", std::nullopt},
        {"loud", std::nullopt},
    };
    for (const auto& [name, level] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TesselBridgePlugin::logLevelNamed(QString::fromLatin1(name)), level);
    }
}

// At debug FFmpeg logs the requests it sends: the links keep their host, the headers lose their
// values.
TEST(PlayerLogSetting, RequestLinesKeepNoSecrets) {
    const std::string request =
        "request: GET /v/lesson.m3u8?token=abc HTTP/1.1\r\nUser-Agent: Lavf\r\nReferer: "
        "https://velmora.test/course?id=7\r\nCookie: session=s3cr3t\r\nHost: cdn.test\r\n";
    // Links are shortened first and header values emptied second. The second step is what removes
    // the referer's host, because the first one leaves hosts in place.
    const std::string logged = tessel::redactRequestDetails(tessel::redactUrls(request));
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(logged.find("velmora.test"), std::string::npos);
    EXPECT_EQ(logged.find("token"), std::string::npos);
    // The header's name, its colon and blank, and the line ends survive; only the value between
    // them goes. The log still shows that a cookie was sent.
    EXPECT_NE(logged.find("\r\nCookie: \r\n"), std::string::npos);
    // A header quoted inside a message is emptied up to the closing quote, which stays.
    EXPECT_EQ(tessel::redactRequestDetails("header='Set-Cookie: id=9'"), "header='Set-Cookie: '");
    // Ordinary lines are left alone.
    EXPECT_EQ(tessel::redactRequestDetails("Stream #0:0: Video: mpeg4, 25 fps"),
              "Stream #0:0: Video: mpeg4, 25 fps");
}

// A registry of one plug-in, as the program's host view hands them out.
class BridgeRegistry : public platform::PluginRegistry {
public:
    // Registrars receive the addresses of the members below, and are held by pointer so that an
    // earlier one stays put when another is added.
    platform::PluginRegistrar* registrarForPlugin(const QString& name) override {
        names.append(name);
        registrars.push_back(std::make_unique<platform::PluginRegistrar>(name, &messenger, &views));
        return registrars.back().get();
    }
    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    QStringList names;
    std::vector<std::unique_ptr<platform::PluginRegistrar>> registrars;
};

// The app's side of the channel: every call goes through the messenger and the standard codec.
class BridgeTest : public views_testing::PlayerTest {
protected:
    // The order matters: the engine's types and the choice of player must be in place before a
    // view is created, and the factory must be registered before `show` can find it.
    void SetUp() override {
        PlayerTest::SetUp();
        TesselBridgePlugin::registerEngineTypes();
        tessel::TSOptions::global().videoPlayerType.set("MetalPlayView");
        TesselBridgePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("TesselBridgePlugin")));
    }
    // The view goes first, while what the base fixture set up still exists. The driver is pinned
    // last, after the drawing is over.
    void TearDown() override {
        shown.reset();
        PlayerTest::TearDown();
        views_testing::keepGlDriverLoaded();
    }

    // Sends one call and waits for its reply. If none comes, the test fails here and gets a
    // default response, so a chain of checks can go on without reading an empty optional.
    MethodResponse call(const QString& method, const EncodableValue& arguments = {}) {
        std::optional<MethodResponse> answer;
        channel.invokeMethod(method, arguments, [&](const MethodResponse& response) { answer = response; });
        EXPECT_TRUE(testing_support::waitUntil([&] { return answer.has_value(); })) << method.toStdString();
        return answer.value_or(MethodResponse{});
    }
    static bool isError(const MethodResponse& response, const char* code) {
        return response.kind == MethodResponse::Kind::Error && response.code == QLatin1String(code);
    }
    // A reply without a double, such as an error, becomes NaN. NaN fails the near, greater and
    // less comparisons of the tests, so a missing time cannot pass for a right one.
    static double number(const MethodResponse& response) {
        const double* value = response.value.getIf<double>();
        return value ? *value : std::nan("");
    }
    // Gives an empty string for a reply that holds no text, so a loop waiting for "playing" keeps
    // asking when it gets an error.
    static QString text(const MethodResponse& response) {
        const QString* value = response.value.getIf<QString>();
        return value ? *value : QString();
    }

    // How far the engine's clock moves over about `duration`. Each reading is taken somewhere within
    // its call, which a busy machine can stretch, so the wall time between the two readings is
    // known only between `least` and `most` seconds.
    struct Pace {
        double played = 0;
        double least = 0;
        double most = 0;
    };
    // The outer span runs from before the first call to after the second answer; the inner one
    // from the first answer to the second question. If the first answer comes at 20 ms, the second
    // question at 625 ms and its answer at 650 ms, `least` is 0.605 and `most` is 0.65. The true
    // time between the two readings lies between them, however slow the calls are.
    Pace measurePace(std::chrono::milliseconds duration) {
        QElapsedTimer wall;
        wall.start();
        const double start = number(call("getCurrentPlaybackTime"));
        const qint64 firstAnswered = wall.elapsed();
        testing_support::spin(duration);
        const qint64 secondAsked = wall.elapsed();
        const double end = number(call("getCurrentPlaybackTime"));
        return {end - start, (secondAsked - firstAnswered) / 1000.0, wall.elapsed() / 1000.0};
    }
    // Allows 0.3 s on either side of the known span: for a pace of 0.605 to 0.65 s, a clock that
    // moved between 0.305 and 0.95 s passes.
    static void expectKeepsPace(const Pace& pace) {
        EXPECT_GE(pace.played, pace.least - 0.3) << "the clock fell behind the wall clock";
        EXPECT_LE(pace.played, pace.most + 0.3) << "the clock ran ahead of the wall clock";
    }

    // Shows a "TSPLayerView" the way the app's component does; the native view it holds.
    TesselPlatformView* show(const EncodableValue& arguments) {
        shown = std::make_unique<platform::PlatformView>(QStringLiteral("TSPLayerView"), arguments, nullptr,
                                                         &registry.views);
        shown->resize(320, 240);
        shown->show();
        return dynamic_cast<TesselPlatformView*>(shown->nativeView());
    }

    // Declared before the channel and the view because both are given addresses inside it. Members
    // are destroyed in reverse order, so the registry goes last.
    BridgeRegistry registry;
    platform::MethodChannel channel{QStringLiteral("ts_player/method_channel"), &registry.messenger};
    std::unique_ptr<platform::PlatformView> shown;
};

TEST_F(BridgeTest, TheProgramsRegistrationMakesThePlayerViewKnown) {
    EXPECT_EQ(registry.names, QStringList{QStringLiteral("TesselBridgePlugin")});
    EXPECT_TRUE(registry.views.hasFactory(QStringLiteral("TSPLayerView")));
}

// A view made without a link exists but has no player layer. Even an unknown method gets NO_PLAYER
// here, so the missing player is reported before the method's name is judged; with a player the
// same name is answered as not implemented.
TEST_F(BridgeTest, WithoutAnAddressOnlyTheMethodsThatNeedNoPlayerAnswer) {
    TesselPlatformView* view = show(textMap({{"title", "No link"}}));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->playerLayer(), nullptr);
    for (const char* method :
         {"getPlayerState", "play", "getVideoDuration", "seekToTimestamp", "noSuchMethod"}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(isError(call(QString::fromLatin1(method)), "NO_PLAYER"));
    }
    // Pausing and disposing succeed with nothing to act on, and disposing twice is allowed. The
    // call that also returns a time answers -1.0, which stands for no position.
    EXPECT_EQ(call("pause").value, EncodableValue(true));
    EXPECT_EQ(call("dispose").value, EncodableValue(true));
    EXPECT_EQ(call("dispose").value, EncodableValue(true));
    EXPECT_DOUBLE_EQ(number(call("disposeAndGetTime")), -1.0);
}

TEST_F(BridgeTest, EachNewViewSetsTheEngineLogLevelOfTheProgram) {
    // Starts from a level that differs from both expected ones, so the checks prove that creating
    // a view writes the level and did not just find it there.
    tessel::TSOptions::global().setLogLevel(tessel::LogLevel::trace);
    show(textMap({}));
    EXPECT_EQ(tessel::TSOptions::global().logLevel(), tessel::LogLevel::warning);
    TesselBridgePlugin::setLogLevel(tessel::LogLevel::debug);
    show(textMap({}));
    EXPECT_EQ(tessel::TSOptions::global().logLevel(), tessel::LogLevel::debug);
    // Both the bridge's level and the engine's outlive this test, so they go back to warning for
    // the tests that follow.
    TesselBridgePlugin::setLogLevel(tessel::LogLevel::warning);
    tessel::TSOptions::global().setLogLevel(tessel::LogLevel::warning);
}

TEST_F(BridgeTest, NewestViewAnswersAndItsReleaseAnswersDeallocated) {
    TesselPlatformView* first = show(textMap({}));
    // Built directly on the messenger, without the registry, so that it can be released by itself
    // while the first view stays shown.
    auto second = std::make_unique<TesselPlatformView>(textMap({}), &registry.messenger);
    ASSERT_TRUE(first);
    EXPECT_EQ(call("dispose").value, EncodableValue(true));
    EXPECT_TRUE(second->isTornDown());
    EXPECT_FALSE(first->isTornDown());
    // Once the newest view has gone, calls do not fall back to the older one, although it is still
    // alive; they answer DEALLOCATED.
    second.reset();
    EXPECT_TRUE(isError(call("pause"), "DEALLOCATED"));
}

TEST_F(BridgeTest, ACallNamingAViewReachesOnlyThatViewAndNeverOneOpenedAfterIt) {
    TesselPlatformView* first = show(textMap({}));
    ASSERT_TRUE(first);
    const std::int64_t firstId = shown->viewId();
    // Keeps the first view alive under another owner, because `show` would otherwise destroy it
    // when it stores the second.
    std::unique_ptr<platform::PlatformView> closing = std::move(shown);
    TesselPlatformView* second = show(textMap({}));
    ASSERT_TRUE(second);
    ASSERT_NE(shown->viewId(), firstId);
    const EncodableValue namingFirst(EncodableValue::Map{{EncodableValue("viewId"), firstId}});

    // The first view has no link and so no time to give, hence -1.0, but the call still tears it
    // down. The second view, though newer, is untouched.
    EXPECT_DOUBLE_EQ(number(call("disposeAndGetTime", namingFirst)), -1.0);
    EXPECT_TRUE(first->isTornDown());
    EXPECT_FALSE(second->isTornDown());

    // From here the id names a view that no longer exists. The call must fail with DEALLOCATED and
    // not go on to the newest view.
    closing.reset();
    EXPECT_TRUE(isError(call("disposeAndGetTime", namingFirst), "DEALLOCATED"));
    EXPECT_FALSE(second->isTornDown()) << "a closed screen's late call ended the next screen's player";

    EXPECT_EQ(call("dispose").value, EncodableValue(true));
    EXPECT_TRUE(second->isTornDown()) << "a call naming no view still goes to the newest";
}

// Colour bars with a white flash from 2.0 s to 2.4 s, and a tone.
QString barsClip(double seconds) {
    const QString video = QStringLiteral(
                              "smptebars=size=160x120:rate=25:duration=%1,"
                              "drawbox=c=white:t=fill:enable='between(t,2,2.4)'")
                              .arg(seconds);
    const QString sound = QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds);
    // The length is part of the file's name, so clips of different lengths do not share a file: 4
    // seconds gives bridge-bars4.mp4. A key frame every 25 frames, one a second at this rate,
    // keeps seeks short.
    return makeMedia(QStringLiteral("bridge-bars%1.mp4").arg(seconds),
                     {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i", sound, "-ac", "2", "-c:v", "mpeg4",
                      "-g", "25", "-c:a", "aac"});
}

// Distinct colours along the middle row: bars show several, a blank picture one.
int coloursAcross(const QImage& image) {
    QList<QRgb> seen;
    const int y = image.height() / 3;
    for (int x = 0; x < image.width(); x += 4) {
        const QRgb pixel = image.pixel(x, y) & 0xF0F0F0;
        if (!seen.contains(pixel)) seen.append(pixel);
    }
    return int(seen.size());
}

// Judges by the centre pixel alone. The limit of 230 instead of 255 leaves room for what lossy
// coding and scaling do to white.
bool isWhite(const QImage& image) {
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    return middle.red() > 230 && middle.green() > 230 && middle.blue() > 230;
}

// Makes a new QFileInfo each time, so the size is not a cached one. A file that does not exist yet
// counts as 0 bytes, which lets callers compare before and after.
qint64 diskAudioBytes() { return QFileInfo(mediaDir().filePath("layer-disk.raw")).size(); }

TEST_F(BridgeTest, DownloadedFilePlaysSeeksPausesAndDisposesThroughTheChannel) {
    const QString path = barsClip(4);
    ASSERT_FALSE(path.isEmpty());
    TesselPlatformView* view = show(textMap({{"videoUrl", path},
                                             {"isDownloaded", "1"},
                                             {"title", "Bars"},
                                             {"watermark", "98765"},
                                             {"delay", "2.5"},
                                             {"referer", "https://velmora.test/"}}));
    ASSERT_TRUE(view && view->playerLayer());
    EXPECT_EQ(view->playerLayer()->options()->referer(), QStringLiteral("https://velmora.test/"));
    // Playback starts some time after the view is shown, so the state is polled; the duration is
    // asked for only once the engine is playing.
    ASSERT_TRUE(testing_support::waitUntil([&] { return text(call("getPlayerState")) == "playing"; }));
    EXPECT_NEAR(number(call("getVideoDuration")), 4.0, 0.1);

    // The picture drawn into the view is the clip's bars.
    auto* picture = views_testing::screenOutput(view);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(testing_support::waitUntil([&] {
        const QImage image = picture->grabPicture();
        return !image.isNull() && coloursAcross(image) >= 5;
    }));

    // The position keeps pace with the wall clock, and the sound goes out as it plays.
    const qint64 soundBefore = diskAudioBytes();
    expectKeepsPace(measurePace(std::chrono::milliseconds(600)));
    EXPECT_GT(diskAudioBytes(), soundBefore);

    // The position must be a number under "timestamp" in a map. The text "2" and a bare 2.5 are
    // both refused, so a caller gets an error and not a seek to a wrong place.
    EXPECT_TRUE(isError(call("seekToTimestamp", textMap({{"timestamp", "2"}})), "INVALID_ARGS"));
    EXPECT_TRUE(isError(call("seekToTimestamp", EncodableValue(2.5)), "INVALID_ARGS"));
    EXPECT_EQ(call("seekToTimestamp", textMap({{"timestamp", 2.5}})).value, EncodableValue(true));
    // 2.5 s lies just past the flash, which ends at 2.4 s, so a picture that is still white would
    // mean that the view did not follow the seek.
    EXPECT_NEAR(settledTime(*view->playerLayer()), 2.5, 0.4);
    EXPECT_FALSE(isWhite(picture->grabPicture()));
    // Back before the flash, the view shows it as playback passes 2 s.
    EXPECT_EQ(call("seekToTimestamp", textMap({{"timestamp", 1.6}})).value, EncodableValue(true));
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return isWhite(picture->grabPicture()); }, std::chrono::seconds(3)));

    EXPECT_EQ(call("pause").value, EncodableValue(true));
    EXPECT_TRUE(testing_support::waitUntil([&] { return text(call("getPlayerState")) == "paused"; }));
    // Read only after the state is "paused", when the position no longer moves. The time returned
    // by the disposing call can then be held to within 0.05 s of it.
    const double pausedAt = number(call("getCurrentPlaybackTime"));
    EXPECT_NEAR(number(call("disposeAndGetTime")), pausedAt, 0.05);
    EXPECT_TRUE(view->isTornDown());
    // After disposal the view still exists, so calls that need a player answer NO_PLAYER and not
    // DEALLOCATED, while a pause goes on succeeding.
    EXPECT_TRUE(isError(call("getCurrentPlaybackTime"), "NO_PLAYER"));
    EXPECT_EQ(call("pause").value, EncodableValue(true));
}

// A 20-s lesson: colour bars with a white flash and a click at 10 s, a tone, and a text subtitle
// whose one cue runs from 12 s to 19 s (long enough for the pause to land in it on a busy machine).
QString lessonClip() {
    const QString srtPath = mediaDir().filePath(QStringLiteral("lesson.srt"));
    QFile srt(srtPath);
    if (srt.open(QIODevice::WriteOnly)) srt.write("1\n00:00:12,000 --> 00:00:19,000\nCue at twelve\n");
    // Closing writes the buffered text out, which has to happen before the clip is made from this
    // file.
    srt.close();
    // Picture, sound and subtitle are three separate inputs, joined in one MP4. `mov_text` is the
    // text subtitle form that MP4 can hold, and `+faststart` puts the index at the front, so a
    // player reading over HTTP need not fetch the end of the file first.
    return makeMedia(
        QStringLiteral("bridge-lesson.mp4"),
        {"-f",
         "lavfi",
         "-i",
         "smptebars=size=160x120:rate=25:duration=20,drawbox=c=white:t=fill:enable='between(t,10,10.4)'",
         "-f",
         "lavfi",
         "-i",
         "aevalsrc='if(between(t,10,10.02),0.9,0.2*sin(2*PI*440*t))':s=48000:d=20",
         "-i",
         srtPath,
         "-ac",
         "2",
         "-c:v",
         "mpeg4",
         "-g",
         "25",
         "-c:a",
         "aac",
         "-c:s",
         "mov_text",
         "-movflags",
         "+faststart"});
}

// The app's player screen: a lesson shown through the view registry and driven over the channel.
// Frames are read back from the view, the sound from the disk driver's file.
class LessonTest : public BridgeTest {
protected:
    // Plays the lesson from start to disposal, in clip order: the flash at 10 s, the pace of clock
    // and sound, the cue at 12 s, then the pause. The steps rely on that order, since playback
    // runs on between them. A failed ASSERT leaves only this function, so the calling test still
    // runs the lines that follow.
    void playLesson(const EncodableValue& arguments) {
        TesselPlatformView* view = show(arguments);
        ASSERT_TRUE(view && view->playerView() && view->playerLayer());
        tessel::MacVideoPlayerView& player = *view->playerView();
        EXPECT_EQ(player.geometry(), view->rect());
        EXPECT_EQ(player.titleLabel()->text(), QStringLiteral("Algebra, lesson 1"));
        EXPECT_EQ(player.watermarkLabel()->text(), QStringLiteral("student 98765"));
        EXPECT_TRUE(player.watermarkLabel()->isVisible());
        ASSERT_TRUE(testing_support::waitUntil([&] { return text(call("getPlayerState")) == "playing"; }));
        EXPECT_NEAR(number(call("getVideoDuration")), 20.0, 0.1);

        // The engine's picture lies under the controls, and shows the bars.
        auto* picture = views_testing::screenOutput(&player);
        ASSERT_TRUE(picture);
        // Qt paints later siblings over earlier ones, so a smaller index among the children means
        // that the picture lies beneath the controls.
        EXPECT_LT(player.children().indexOf(picture->view()),
                  player.children().indexOf(player.controllerView()));
        EXPECT_TRUE(testing_support::waitUntil([&] {
            const QImage image = picture->grabPicture();
            return !image.isNull() && coloursAcross(image) >= 5;
        }));

        // Back before the flash, the picture shows it as the clock passes 10 s: each picture is
        // read between two readings of the clock, so a busy machine cannot blur which time it shows.
        EXPECT_EQ(call("seekToTimestamp", textMap({{"timestamp", 9.5}})).value, EncodableValue(true));
        // The clock is read from the engine directly, without a trip through the channel, to keep
        // the two readings around a grabbed picture close together. The reference must not be used
        // after the player is disposed.
        tessel::MediaPlayerProtocol& engine = view->playerLayer()->player();
        EXPECT_NEAR(settledTime(*view->playerLayer()), 9.5, 0.4);
        std::optional<std::pair<double, double>> flashSeenBetween;
        EXPECT_TRUE(testing_support::waitUntil([&] {
            const double before = engine.currentPlaybackTime();
            const bool white = isWhite(picture->grabPicture());
            const double after = engine.currentPlaybackTime();
            if (white) flashSeenBetween.emplace(before, after);
            // Also stops once the clock has passed 12 s, so a missed flash ends the wait early;
            // the empty optional then reports it.
            return white || before > 12;
        }));
        ASSERT_TRUE(flashSeenBetween) << "the flash never showed";
        // The two checks ask whether the span of the readings meets the flash, with some slack.
        // Readings of 10.05 and 10.12 pass, as 10.12 is above 9.7 and 10.05 is below 10.9.
        EXPECT_GT(flashSeenBetween->second, 10.0 - 0.3) << "the flash showed before its time";
        EXPECT_LT(flashSeenBetween->first, 10.4 + 0.5) << "the flash showed late";

        const qint64 soundBefore = diskAudioBytes();
        const Pace pace = measurePace(std::chrono::milliseconds(800));
        expectKeepsPace(pace);
        // 48 kHz stereo 32-bit float for what was played, within what the driver buffers.
        const double bytesPerSecond = 48000.0 * 2 * 4;
        // Half of the expected amount is enough, to allow for sound still in buffers. One second
        // is 384000 bytes, so with `least` at 0.8 s the file must grow by more than 153600 bytes.
        EXPECT_GT(double(diskAudioBytes() - soundBefore), 0.5 * bytesPerSecond * pace.least);

        // The subtitle stream was chosen a second after the video was ready; its cue shows at 12 s.
        tessel::SubtitleBackView* box = player.subtitleBackView();
        EXPECT_TRUE(testing_support::waitUntil([&] { return box->isVisible(); }));
        EXPECT_EQ(player.subtitleLabel()->attributedText().string(), QStringLiteral("Cue at twelve"));
        // Read after the box has appeared, so the time can only be later than the moment it
        // showed. A cue shown well before its 12 s would fail here.
        EXPECT_GE(number(call("getCurrentPlaybackTime")), 11.9);

        // The channel's pause goes to the engine alone: the controller keeps its own state (and
        // the controls hide or stay on their own timer).
        EXPECT_EQ(call("pause").value, EncodableValue(true));
        EXPECT_TRUE(testing_support::waitUntil([&] { return text(call("getPlayerState")) == "paused"; }));
        EXPECT_NE(view->playerLayer()->state(), tessel::TesselState::paused);
        // Must come before the disposal below, after which the view has no player view and
        // `player` can no longer be used.
        savePictures(player);
        const double pausedAt = number(call("getCurrentPlaybackTime"));
        EXPECT_NEAR(number(call("disposeAndGetTime")), pausedAt, 0.05);
        EXPECT_TRUE(view->isTornDown());
        EXPECT_EQ(view->playerView(), nullptr);
        EXPECT_TRUE(isError(call("getCurrentPlaybackTime"), "NO_PLAYER"));
    }

    // The paused player with its controls, subtitle and watermark, on a desktop and a phone-sized
    // screen.
    void savePictures(tessel::MacVideoPlayerView& player) {
        const QDir folder(testing_support::artefactDir(QStringLiteral("player")));
        for (const QSize size : {QSize(1280, 720), QSize(390, 844)}) {
            shown->resize(size);
            testing_support::spin(std::chrono::milliseconds(200));
            // The resized window may leave the pointer outside, and the channel's pause goes to
            // the engine alone, so the controls may have hidden: shown again for each picture.
            player.setIsMaskShow(true);
            testing_support::spin(std::chrono::milliseconds(400));
            // Resizing the outer view has to reach the player inside it; without this check a
            // picture could be saved under a size it does not show.
            ASSERT_EQ(player.size(), size);
            EXPECT_TRUE(player.subtitleBackView()->isVisible());
            const QImage image = shown->grab().toImage();
            EXPECT_TRUE(image.save(
                folder.filePath(QStringLiteral("player-%1x%2.png").arg(size.width()).arg(size.height()))));
        }
    }
};

TEST_F(LessonTest, StreamedLessonPlaysWithTitleWatermarkAndSubtitle) {
    // If the clip could not be made, opening it fails and the test stops here, before a server is
    // set up for it.
    QFile clip(lessonClip());
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const std::string bytes = clip.readAll().toStdString();
    subtitle_tests::RecordingServer server;
    // The handler keeps its own copy of the bytes, so it does not depend on a local of the test
    // while it serves requests.
    server.route("/lesson.mp4", [bytes](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "video/mp4");
    });
    playLesson(textMap({{"videoUrl", server.url(QStringLiteral("/lesson.mp4")).toString()},
                        {"isDownloaded", "0"},
                        {"title", "Algebra, lesson 1"},
                        {"watermark", "student 98765"},
                        {"delay", "2.5"},
                        {"referer", "https://velmora.test/course/12"}}));
    const auto requests = server.requests();
    // Without this check the loop below would pass with nothing recorded. The loop then covers
    // later requests as well as the first, since the engine may fetch the file in several parts.
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Referer"), "https://velmora.test/course/12");
}

TEST_F(LessonTest, DownloadedLessonPlaysWithTitleWatermarkAndSubtitle) {
    const QString path = lessonClip();
    ASSERT_FALSE(path.isEmpty());
    // The same lesson and the same checks as for the stream, but with "1" the link is taken as a
    // path, so no server is involved.
    playLesson(textMap({{"videoUrl", path},
                        {"isDownloaded", "1"},
                        {"title", "Algebra, lesson 1"},
                        {"watermark", "student 98765"},
                        {"delay", "2.5"},
                        {"referer", "https://velmora.test/course/12"}}));
}

TEST_F(BridgeTest, StreamLinkIsFetchedWithTheRefererAndAnswersBeforeAndAfterReady) {
    QFile clip(barsClip(4));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const std::string bytes = clip.readAll().toStdString();
    subtitle_tests::RecordingServer server;
    server.route("/bars.mp4", [bytes](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "video/mp4");
    });
    TesselPlatformView* view = show(textMap({{"videoUrl", server.url(QStringLiteral("/bars.mp4")).toString()},
                                             {"isDownloaded", "0"},
                                             {"referer", "https://velmora.test/course"}}));
    ASSERT_TRUE(view && view->playerLayer());
    ASSERT_TRUE(testing_support::waitUntil([&] { return text(call("getPlayerState")) == "playing"; }));
    // A whole number is accepted as a timestamp as well as a fraction.
    EXPECT_EQ(call("seekToTimestamp", textMap({{"timestamp", 1}})).value, EncodableValue(true));
    // With a player present an unknown method is reported as not implemented, in contrast to
    // NO_PLAYER when there is none.
    EXPECT_EQ(call("noSuchMethod").kind, MethodResponse::Kind::NotImplemented);
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) EXPECT_EQ(request.header("Referer"), "https://velmora.test/course");
}

TEST_F(BridgeTest, SeekWhileTheEngineIsNotReadyAnswersFalseAtOnce) {
    subtitle_tests::RecordingServer server;
    // The host holds its answer back, so the engine stays opening.
    server.hold("/held.mp4");
    TesselPlatformView* view =
        show(textMap({{"videoUrl", server.url(QStringLiteral("/held.mp4")).toString()}}));
    ASSERT_TRUE(view && view->playerLayer());
    // Being too early is not an error: the arguments are valid, so the reply is a plain false and
    // not INVALID_ARGS or NO_PLAYER, and the seek is not kept waiting for the engine.
    EXPECT_EQ(call("seekToTimestamp", textMap({{"timestamp", 1}})).value, EncodableValue(false));
    EXPECT_EQ(call("getPlayerState").value, EncodableValue("unknown"));
    server.release();
    EXPECT_EQ(call("dispose").value, EncodableValue(true));
}

TEST_F(BridgeTest, LocalFileGivenAsAStreamLinkIsNotOpened) {
    const QString path = barsClip(4);
    ASSERT_FALSE(path.isEmpty());
    TesselPlatformView* view =
        show(textMap({{"videoUrl", QUrl::fromLocalFile(path).toString()}, {"isDownloaded", "0"}}));
    ASSERT_TRUE(view && view->playerLayer());
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return view->playerLayer()->state() == tessel::TesselState::error; }));
    EXPECT_NE(text(call("getPlayerState")), QStringLiteral("playing"));
}

TEST_F(BridgeTest, TakenFromItsParentTheViewTearsDownOnce) {
    const QString path = barsClip(4);
    ASSERT_FALSE(path.isEmpty());
    TesselPlatformView* view = show(textMap({{"videoUrl", path}, {"isDownloaded", "1"}}));
    ASSERT_TRUE(view && view->playerLayer());
    // Losing its parent is enough to tear the view down while the object lives on, which is why
    // the next call answers NO_PLAYER.
    view->setParent(nullptr);
    EXPECT_TRUE(view->isTornDown());
    EXPECT_EQ(view->playerLayer(), nullptr);
    EXPECT_TRUE(isError(call("play"), "NO_PLAYER"));
    // A widget without a parent is deleted by no other widget, so the test does it. The teardown
    // has already run, and deletion must not trip over that; afterwards the channel has no view
    // left and answers DEALLOCATED.
    delete view;
    EXPECT_TRUE(isError(call("play"), "DEALLOCATED"));
}

}  // namespace
