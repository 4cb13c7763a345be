/*
 * Tests the video surface through its public face: requests are sent over the surface's own method
 * channel, and its answers and the "value" maps it sends back are checked. A table test reads open
 * requests by themselves. The others run on a fixture that registers the plugin, shows platform
 * views on one shared messenger and records each report with its arrival time. Clips are generated
 * with ffmpeg arguments and opened as local files, or served as a stream by a local server that
 * can also hold its answer back to keep an open pending. A test opens a video before it plays,
 * seeks or measures, and works on the event loop through bounded waits, since answers, reports and
 * pictures arrive there.
 */
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/output/audio_engine_player.h"
#include "desktop/tessel/engine/output/sdl_audio_thread.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel/views/tessel_state.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_surface_view.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"
#include "platform/embedder/plugin_registrar.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/desktop/tessel/subtitles/recording_server.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/desktop/tessel/views/screen_output.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using platform::EncodableValue;
using platform::MethodResponse;
using tessel_bridge::SurfaceOpenRequest;
using tessel_bridge::SurfaceValue;
using tessel_bridge::TesselBridgePlugin;
using tessel_bridge::TesselSurfaceView;

namespace {

// Entries are appended in the order given and a repeated key is not merged, so the map holds just
// what the test wrote, including values of a wrong kind or null.
EncodableValue surfaceMap(std::initializer_list<std::pair<const char*, EncodableValue>> entries) {
    EncodableValue::Map map;
    for (const auto& [key, value] : entries) map.emplace_back(EncodableValue(key), value);
    return EncodableValue(std::move(map));
}

// Each row is one request and whether it may be read. A request must come back exactly when the
// error text stays empty, so a refusal without a reason fails here as much as a wrongly accepted
// link does.
TEST(SurfaceOpenRequestRead, LinksHeadersStartAndLooping) {
    struct Case {
        const char* label;
        EncodableValue arguments;
        bool valid;
        // Compared only when a request was read, so refused rows leave it at its default. Of the
        // accepted rows just the plain path sets it.
        bool isLocalFile = false;
    };
    const Case cases[] = {
        {"web link", surfaceMap({{"url", "https://cdn.test/a.m3u8"}}), true},
        {"plain http", surfaceMap({{"url", "http://127.0.0.1:8/a.mp4"}}), true},
        {"file path", surfaceMap({{"url", "/home/student/lesson.mp4"}}), true, true},
        {"file link is no path", surfaceMap({{"url", "file:///etc/passwd"}}), false},
        {"relative path", surfaceMap({{"url", "lesson.mp4"}}), false},
        {"other protocol", surfaceMap({{"url", "rtmp://cdn.test/live"}}), false},
        {"web link without host", surfaceMap({{"url", "https:///a.mp4"}}), false},
        {"no link", surfaceMap({{"start", 0}}), false},
        {"link of another kind", surfaceMap({{"url", 7}}), false},
        {"not a map", EncodableValue("https://cdn.test/a.m3u8"), false},
        {"headers not a map", surfaceMap({{"url", "https://cdn.test/a"}, {"headers", "Referer: x"}}), false},
        {"header of another kind",
         surfaceMap({{"url", "https://cdn.test/a"}, {"headers", surfaceMap({{"X-Id", 4}})}}), false},
        {"negative start", surfaceMap({{"url", "https://cdn.test/a"}, {"start", -1}}), false},
        {"start as text", surfaceMap({{"url", "https://cdn.test/a"}, {"start", "10"}}), false},
        {"looping as text", surfaceMap({{"url", "https://cdn.test/a"}, {"looping", "true"}}), false},
        {"id as text", surfaceMap({{"url", "https://cdn.test/a"}, {"id", "7"}}), false},
        {"id as a fraction", surfaceMap({{"url", "https://cdn.test/a"}, {"id", 7.5}}), false},
        {"null options", surfaceMap({{"url", "https://cdn.test/a"}, {"headers", {}}, {"start", {}}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared inside the loop, so that the text of one refused row cannot make the next,
        // valid row look failed.
        QString error;
        const std::optional<SurfaceOpenRequest> request = SurfaceOpenRequest::read(c.arguments, error);
        EXPECT_EQ(request.has_value(), c.valid);
        EXPECT_EQ(error.isEmpty(), c.valid);
        if (request) {
            EXPECT_EQ(request->isLocalFile, c.isLocalFile);
        }
    }

    QString error;
    const std::optional<SurfaceOpenRequest> full = SurfaceOpenRequest::read(
        surfaceMap({{"url", "https://cdn.test/v/a.m3u8"},
                    {"headers", surfaceMap({{"referer", "https://velmora.test/"}, {"X-Client", "desktop"}})},
                    {"start", 1500},
                    {"looping", true},
                    {"id", 9}}),
        error);
    // The checks below dereference the request, so the test stops here if it was refused.
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, 9);
    EXPECT_EQ(full->referer, QStringLiteral("https://velmora.test/"));
    // Two headers went in and one is left: the referer is taken out into its own field, and found
    // although its key is written in lower case.
    ASSERT_EQ(full->headers.size(), 1u);
    EXPECT_EQ(full->headers[0].first, QStringLiteral("X-Client"));
    // The app sends the start in milliseconds and the request keeps seconds: 1500 becomes 1.5.
    // Below, 250.0 becomes 0.25, which shows that a start sent as a real number is accepted too.
    EXPECT_DOUBLE_EQ(full->startSeconds, 1.5);
    EXPECT_TRUE(full->looping);
    const std::optional<SurfaceOpenRequest> fractional =
        SurfaceOpenRequest::read(surfaceMap({{"url", "/tmp/a.mp4"}, {"start", 250.0}}), error);
    ASSERT_TRUE(fractional);
    EXPECT_DOUBLE_EQ(fractional->startSeconds, 0.25);
    EXPECT_FALSE(fractional->looping);
    // An open that names no id reads as 0, so reports for it cannot be told apart from those for
    // an open sent with id 0.
    EXPECT_EQ(fractional->id, 0);
}

// The value the app reads, back from the map the surface sent.
SurfaceValue readSurfaceValue(const EncodableValue& map) {
    SurfaceValue value;
    const auto whole = [&](const char* key) {
        const EncodableValue* entry = map.find(QString::fromLatin1(key));
        const std::int64_t* number = entry ? entry->getIf<std::int64_t>() : nullptr;
        return number ? *number : std::int64_t(-1);
    };
    // Unlike the numbers, a missing flag looks the same as one sent as false. The comparison of
    // the whole key list in the first playback test covers that gap.
    const auto flag = [&](const char* key) {
        const EncodableValue* entry = map.find(QString::fromLatin1(key));
        const bool* set = entry ? entry->getIf<bool>() : nullptr;
        return set && *set;
    };
    const auto real = [&](const char* key) {
        const EncodableValue* entry = map.find(QString::fromLatin1(key));
        const double* number = entry ? entry->getIf<double>() : nullptr;
        return number ? *number : -1.0;
    };
    value.position = whole("position");
    value.duration = whole("duration");
    value.bufferedStart = whole("bufferedStart");
    value.bufferedEnd = whole("bufferedEnd");
    value.playing = flag("playing");
    value.buffering = flag("buffering");
    value.initialized = flag("initialized");
    value.volume = real("volume");
    value.speed = real("speed");
    value.width = whole("width");
    value.height = whole("height");
    const EncodableValue* error = map.find(QStringLiteral("error"));
    // Not empty on purpose of the checks: with an empty default, a map without the error key would
    // pass for a video without an error.
    value.error = error && error->getIf<QString>() ? *error->getIf<QString>() : QStringLiteral("<none>");
    value.completed = flag("completed");
    value.id = whole("id");
    return value;
}

// Holds the one messenger and the one view registry that the plugin and the test's channels share,
// which is how a call made by a test reaches the surface. The registrars are given pointers to
// both, and are declared last so that they are destroyed first.
class SurfaceRegistry : public platform::PluginRegistry {
public:
    platform::PluginRegistrar* registrarForPlugin(const QString& name) override {
        // Each registrar lives in its own allocation, so the pointer handed out stays good when
        // the vector grows for another plugin.
        registrars.push_back(std::make_unique<platform::PluginRegistrar>(name, &messenger, &views));
        return registrars.back().get();
    }
    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    std::vector<std::unique_ptr<platform::PluginRegistrar>> registrars;
};

// One surface as the app holds it: the shown view, its channel, and every value it sent.
struct AppSurface {
    // The raw map is kept beside the decoded value because decoding loses the order of the keys
    // and hides missing flags.
    struct Report {
        SurfaceValue value;
        qint64 at;  // ms on the test's clock
        EncodableValue raw;
    };
    std::unique_ptr<platform::PlatformView> shown;
    std::unique_ptr<platform::MethodChannel> channel;
    std::vector<Report> reports;

    // The handler stays with the messenger: a value still on its way must not find this one gone.
    ~AppSurface() {
        // This runs before the members are destroyed, and they go in reverse order: the reports
        // first, then the channel, then the view. The handler writes into the reports through a
        // plain pointer, so it has to be off before the first of them goes.
        if (channel) channel->setMethodCallHandler(nullptr);
    }

    // Null when the native view is of another class. It goes through the shown view, so it must
    // not be called once a test has reset that.
    TesselSurfaceView* view() const { return dynamic_cast<TesselSurfaceView*>(shown->nativeView()); }
    // With no report yet this is a default value, so a check on it can pass without the surface
    // having said anything. Tests wait for a report or for the answer to an open first.
    SurfaceValue last() const { return reports.empty() ? SurfaceValue() : reports.back().value; }
};

// Gives each test a registry with the plugin registered, a running clock for the reports and a
// list that owns the surfaces shown. The engine's choice of outputs is set through global options,
// so it has to be made before a surface opens its first video.
class SurfaceTest : public views_testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        TesselBridgePlugin::registerEngineTypes();
        tessel::TSGlobalSettings& global = tessel::TSOptions::global();
        global.videoPlayerType.set("MetalPlayView");
        // Read before it is overwritten on the next line; the option is global and would otherwise
        // stay changed for tests that run later in the same process.
        m_audioType = global.audioPlayerType.get();
        global.audioPlayerType.set("NullAudioOutput");
        // Registers the view factories that showSurface() depends on, so it has to come before the
        // first surface is shown.
        TesselBridgePlugin::registerWith(registry.registrarForPlugin(QStringLiteral("TesselBridgePlugin")));
        clock.start();
    }
    void TearDown() override {
        // The surfaces go first, while the registry they talk through and the base fixture's
        // set-up are still there, and before the audio option is changed back.
        surfaces.clear();
        tessel::TSOptions::global().audioPlayerType.set(m_audioType);
        PlayerTest::TearDown();
        views_testing::keepGlDriverLoaded();
    }

    // The reference returned stays valid while more surfaces are added, because the vector holds
    // pointers and the surface itself never moves. It ends with the clearing of the list in
    // TearDown().
    AppSurface& showSurface(QSize size = QSize(320, 240)) {
        auto surface = std::make_unique<AppSurface>();
        surface->shown = std::make_unique<platform::PlatformView>(QStringLiteral("TSVideoSurface"),
                                                                  EncodableValue(), nullptr, &registry.views);
        surface->shown->resize(size);
        surface->shown->show();
        // The channel name is built from the view's id, so the view has to exist first. The id
        // also keeps the channels of two surfaces on the same messenger apart.
        surface->channel = std::make_unique<platform::MethodChannel>(
            TesselSurfaceView::channelName(surface->shown->viewId()), &registry.messenger);
        // Taken before the pointer is moved into the list: the handler needs the address of the
        // surface, which the move leaves unchanged, and not of the local variable, which it
        // empties.
        AppSurface* target = surface.get();
        surface->channel->setMethodCallHandler([this, target](
                                                   const platform::MethodCall& call,
                                                   std::unique_ptr<platform::MethodResult> result) {
            if (call.method != u"value") {
                result->notImplemented();
                return;
            }
            // Stamped on arrival, not with the time the surface made the value, so a busy event
            // loop shows up as a late report. The tests that measure time have to allow for that.
            target->reports.push_back({readSurfaceValue(call.arguments), clock.elapsed(), call.arguments});
            result->success();
        });
        surfaces.push_back(std::move(surface));
        return *surfaces.back();
    }

    // The answer of a call, once it has come. Shared: one that comes after a wait gave up must
    // still have somewhere to go.
    using Answer = std::shared_ptr<std::optional<MethodResponse>>;
    // Returns at once, with the optional still empty until the response comes. This lets a test
    // put a second call behind one that is unanswered, or look at the surface while an open is
    // pending.
    static Answer send(AppSurface& surface, const char* method, const EncodableValue& arguments = {}) {
        auto answer = std::make_shared<std::optional<MethodResponse>>();
        surface.channel->invokeMethod(QLatin1String(method), arguments,
                                      [answer](const MethodResponse& response) { *answer = response; });
        return answer;
    }
    // Generous: an open answers after the video's first value, which a loaded machine drawing in
    // software takes long to get to.
    MethodResponse call(AppSurface& surface, const char* method, const EncodableValue& arguments = {},
                        std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        // Reports that arrive during this wait are recorded as usual, so after a call returns the
        // last report may be newer than the call. A timeout fails the test but still returns a
        // default response, so that the empty optional is not dereferenced.
        const Answer answer = send(surface, method, arguments);
        EXPECT_TRUE(testing_support::waitUntil([&] { return answer->has_value(); }, timeout)) << method;
        return answer->value_or(MethodResponse{});
    }
    // A success that carries a value does not count. Calls with nothing to tell, such as play or
    // volume, are checked with this, while open and seek are compared with true.
    static bool isNull(const MethodResponse& response) {
        return response.kind == MethodResponse::Kind::Success && response.value.isNull();
    }
    static bool isError(const MethodResponse& response, const char* code) {
        return response.kind == MethodResponse::Kind::Error && response.code == QLatin1String(code);
    }
    bool opened(AppSurface& surface, const EncodableValue& arguments) {
        // Only a plain true counts as opened. The code and text of an error go into the failure
        // message, and the result is returned so that callers can stop instead of testing a
        // surface without a video.
        const MethodResponse response = call(surface, "open", arguments);
        EXPECT_EQ(response.value, EncodableValue(true))
            << response.code.toStdString() << " " << response.message.toStdString();
        return response.value == EncodableValue(true);
    }
    // How long a picture may take to be drawn, or a value to be reported: the GL driver compiles its
    // shaders on the main thread, in software, and a loaded machine takes seconds for it.
    static constexpr std::chrono::seconds kDrawn{20};

    // Looks at the newest report only, and one that is already there satisfies it at once. The
    // condition must therefore tell the new state from the old: waiting for "not playing" right
    // after an open would pass without a pause having had any effect.
    bool reportedSoon(AppSurface& surface, const std::function<bool(const SurfaceValue&)>& wanted,
                      std::chrono::milliseconds timeout = kDrawn) {
        return testing_support::waitUntil(
            [&] { return !surface.reports.empty() && wanted(surface.reports.back().value); }, timeout);
    }

    // Milliseconds of the video per millisecond while the surface plays `media` ms of it on, read
    // from the surface itself at both ends (reports arrive through a busy event loop late).
    double pace(AppSurface& surface, std::int64_t media) {
        // Position gained divided by time passed: 1000 ms of video in 1000 ms gives 1.0, and at
        // double speed 2000 ms in about 1000 ms gives 2.0. The real position at the end is used,
        // not the one asked for, so overshooting between two looks does no harm. If the position
        // never gets there the result is 0, which is outside the range of both callers.
        const qint64 startAt = clock.elapsed();
        const std::int64_t start = surface.view()->value().position;
        if (!testing_support::waitUntil([&] { return surface.view()->value().position >= start + media; },
                                        kDrawn))
            return 0;
        return double(surface.view()->value().position - start) / double(clock.elapsed() - startAt);
    }

    // Declared before the surfaces, so it outlives them even where the list was not cleared first.
    SurfaceRegistry registry;
    std::vector<std::unique_ptr<AppSurface>> surfaces;
    QElapsedTimer clock;

private:
    // Name of the audio output that was set before the test, put back by TearDown().
    std::string m_audioType;
};

// H.264 bars of `size` with a tone, a key frame a second.
// H.264 bars of `size` with a tone, a key frame a second, for `seconds`; the output options follow.
QStringList surfaceSources(double seconds, const char* size = "160x120") {
    // Two generated inputs, picture then sound, followed by the output options; ffmpeg applies
    // options to the file named after them, so callers may append more output options but no input
    // ones. At 25 frames a second, -g 25 gives the key frame each second that seeks and the
    // 1-second stream segments build on. The last part is split at spaces, so no option in it may
    // contain one.
    return QStringList{
               "-f",
               "lavfi",
               "-i",
               QStringLiteral("smptebars=size=%1:rate=25:duration=%2").arg(QLatin1String(size)).arg(seconds),
               "-f",
               "lavfi",
               "-i",
               QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)} +
           QStringLiteral("-ac 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -c:a aac").split(u' ');
}

QString surfaceClip(const QString& name, double seconds, const char* size = "160x120") {
    // Tests check the path for empty before they use it. Where several tests share a name they ask
    // for the same length and size, so it does not matter which of them runs first.
    return makeMedia(name, surfaceSources(seconds, size));
}

int surfaceColours(const QImage& image) {
    // Counts distinct shades along one row, a third of the way down, where the test pattern shows
    // its upright bars. At 320 pixels wide that is 80 samples, or about 11 for each of the seven
    // bars. A blank picture gives 1 and an empty image 0.
    QList<QRgb> seen;
    const int y = image.height() / 3;
    for (int x = 0; x < image.width(); x += 4) {
        // Drops alpha and the low four bits of each channel, so small differences from decoding
        // and scaling do not count as new colours: 0xB4B4B4 and 0xBABABA both become 0xB0B0B0.
        const QRgb pixel = image.pixel(x, y) & 0xF0F0F0;
        if (!seen.contains(pixel)) seen.append(pixel);
    }
    return int(seen.size());
}

TEST_F(SurfaceTest, AFileOpensAtItsStartAndReportsPlaySeekSpeedAndVolume) {
    EXPECT_TRUE(registry.views.hasFactory(QStringLiteral("TSPLayerView")));
    EXPECT_TRUE(registry.views.hasFactory(QStringLiteral("TSVideoSurface")));
    const QString path = surfaceClip(QStringLiteral("surface-bars.mp4"), 10);
    ASSERT_FALSE(path.isEmpty());
    AppSurface& surface = showSurface();
    ASSERT_TRUE(surface.view());
    // Before the first open there is nothing to play, which is an error of its own, distinct from
    // the one a disposed surface gives.
    EXPECT_TRUE(isError(call(surface, "play"), "NO_PLAYER"));

    ASSERT_TRUE(opened(surface, surfaceMap({{"url", path}, {"start", 1000}, {"looping", false}})));
    // The value of the open video came before the answer.
    SurfaceValue ready = surface.last();
    EXPECT_TRUE(ready.initialized);
    EXPECT_FALSE(ready.buffering);
    EXPECT_NEAR(double(ready.duration), 10000, 100);
    EXPECT_NEAR(double(ready.position), 1000, 100);
    EXPECT_EQ(ready.width, 160);
    EXPECT_EQ(ready.height, 120);
    EXPECT_FALSE(ready.playing);
    EXPECT_TRUE(ready.error.isEmpty());
    // Every key, each of its kind.
    const EncodableValue::Map& raw = surface.reports.back().raw.as<EncodableValue::Map>();
    // The lists are compared in order, so this fails on a missing, an added or a moved key. Keys
    // are read as text with as(), separately from the lookups in readSurfaceValue().
    QStringList keys;
    for (const auto& entry : raw) keys << entry.first.as<QString>();
    EXPECT_EQ(keys,
              (QStringList{"position", "duration", "bufferedStart", "bufferedEnd", "playing", "buffering",
                           "initialized", "volume", "speed", "width", "height", "error", "completed", "id"}));

    // The engine's picture fills the surface and shows the bars.
    auto* picture = views_testing::screenOutput(surface.view());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->view()->geometry(), surface.view()->rect());
    EXPECT_TRUE(isNull(call(surface, "play")));
    EXPECT_TRUE(testing_support::waitUntil(
        [&] {
            // The picture may not have been drawn yet, so an empty image only means another try.
            // Five shades are enough to tell the bars from a blank or single-coloured surface.
            const QImage image = picture->grabPicture();
            return !image.isNull() && surfaceColours(image) >= 5;
        },
        kDrawn));

    // Playing, the position moves with the clock, reported at most every 100 ms. The reports are
    // timed here, as they arrive: one delivered late by a busy event loop arrives just before the
    // next, so the pace is measured over ten of them, allowing the first a delay of two intervals
    // (the controller's and the surface's own ticks alone, unthrottled, would bring ten in 500 ms).
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.playing && v.position > 1200; }));
    // The newest report at this point is the one that met the condition above, at index
    // firstPlaying - 1. With 7 reports so far, the pair compared is 6 and 16, ten intervals apart,
    // and at 100 ms each the two allowed for delay leave a lower bound of 800 ms.
    const std::size_t firstPlaying = surface.reports.size();
    constexpr std::size_t kPaced = 10;
    ASSERT_TRUE(testing_support::waitUntil([&] { return surface.reports.size() >= firstPlaying + kPaced; }))
        << "about every 100 ms";
    const AppSurface::Report& before = surface.reports[firstPlaying - 1];
    const AppSurface::Report& after = surface.reports[firstPlaying - 1 + kPaced];
    EXPECT_GE(after.at - before.at, qint64(kPaced - 2) * TesselSurfaceView::kValueInterval);
    EXPECT_GE(after.value.bufferedEnd, after.value.position);
    // Only now is the speed of playback itself measured, from the view and not from the reports,
    // whose arrival times vary.
    EXPECT_NEAR(pace(surface, 1000), 1.0, 0.25);

    EXPECT_TRUE(isNull(call(surface, "pause")));
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return !v.playing; }));
    // Two seeks at once are both answered with the engine's word, and the second one lands. The
    // first is false when the second overtook it, true when the engine had already landed it (its
    // read thread may run before the second call is handled): the engine's answers to overtaken
    // seeks are its own tests'.
    const Answer first = send(surface, "seek", surfaceMap({{"position", 2000}}));
    EXPECT_EQ(call(surface, "seek", surfaceMap({{"position", 3500}})).value, EncodableValue(true));
    ASSERT_TRUE(testing_support::waitUntil([&] { return first->has_value(); }));
    EXPECT_EQ((*first)->kind, MethodResponse::Kind::Success);
    // Checks the kind and not the value, since either result is right here. A null answer would
    // mean that the seek was acknowledged without the engine's result.
    EXPECT_NE((*first)->value.getIf<bool>(), nullptr) << "the engine's result, true or false";
    ASSERT_TRUE(
        reportedSoon(surface, [](const SurfaceValue& v) { return std::abs(v.position - 3500) < 150; }));
    EXPECT_FALSE(surface.last().playing) << "a seek keeps a paused video paused";

    EXPECT_TRUE(isNull(call(surface, "speed", surfaceMap({{"speed", 2.0}}))));
    EXPECT_TRUE(isNull(call(surface, "volume", surfaceMap({{"volume", 0.25}}))));
    ASSERT_TRUE(
        reportedSoon(surface, [](const SurfaceValue& v) { return v.speed == 2.0 && v.volume == 0.25; }));
    // A whole number is accepted as a volume too, and one above the range is held to the top
    // instead of refused: 7 is reported as 1.0.
    EXPECT_TRUE(isNull(call(surface, "volume", surfaceMap({{"volume", 7}}))));
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.volume == 1.0; }));
    EXPECT_TRUE(isNull(call(surface, "play")));
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.playing && v.position > 3600; }));
    // Audio decoded before the change (the queued frames, under a second) still plays at the old
    // rate: the pace is measured once playback is well past it, over two seconds of the video.
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.position > 5000; }));
    EXPECT_NEAR(pace(surface, 2000), 2.0, 0.3);

    // Unlike a volume out of range, these are refused: a position that is missing or text, a speed
    // of zero or below, and a missing volume. A speed of 0 is thus no way to pause.
    for (const auto& [method, arguments] : {std::pair<const char*, EncodableValue>{"seek", {}},
                                            {"seek", surfaceMap({{"position", "10"}})},
                                            {"speed", surfaceMap({{"speed", 0}})},
                                            {"speed", surfaceMap({{"speed", -1.0}})},
                                            {"volume", surfaceMap({})}}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(isError(call(surface, method, arguments), "INVALID_ARGS"));
    }
    // An unknown method is answered as not implemented, not as an error, so the caller can tell it
    // from a call that failed.
    EXPECT_EQ(call(surface, "rewind").kind, MethodResponse::Kind::NotImplemented);

    EXPECT_TRUE(isNull(call(surface, "dispose")));
    EXPECT_EQ(surface.view()->playerLayer(), nullptr);
    EXPECT_EQ(views_testing::screenOutput(surface.view()), nullptr);
    // Counted once dispose has been answered. The 300 ms waited below span several report
    // intervals, so a timer left running would show.
    const std::size_t reportsAtDispose = surface.reports.size();
    // All three are sent without arguments. For open this shows that being disposed is looked at
    // before the arguments are, and a second dispose is an error rather than a repeated success.
    for (const char* method : {"play", "open", "dispose"}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(isError(call(surface, method), "DISPOSED"));
    }
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_EQ(surface.reports.size(), reportsAtDispose) << "a disposed surface reports nothing";
}

TEST_F(SurfaceTest, AtTheEndItCompletesOrLoopsBackToTheStart) {
    const QString path = surfaceClip(QStringLiteral("surface-short.mp4"), 2);
    ASSERT_FALSE(path.isEmpty());
    // Each round shows a surface of its own, so no state from the first carries over to the
    // looping one. Opened at 1200 of 2000 ms, the end is less than a second away.
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        AppSurface& surface = showSurface();
        ASSERT_TRUE(opened(surface, surfaceMap({{"url", path}, {"start", 1200}, {"looping", looping}})));
        EXPECT_TRUE(isNull(call(surface, "play")));
        if (!looping) {
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.completed; }));
            EXPECT_FALSE(surface.last().playing);
            // Exactly equal, not merely near: at completion the position reported is the duration
            // itself, so a progress bar in the app ends full.
            EXPECT_EQ(surface.last().position, surface.last().duration);
            // Moved back from the end, it plays on from there.
            EXPECT_EQ(call(surface, "seek", surfaceMap({{"position", 1000}})).value, EncodableValue(true));
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return !v.completed; }));
            EXPECT_NEAR(double(surface.last().position), 1000, 100);
            // Marks the reports that come after the seek. Each of those up to the start of play
            // must be at 900 or later, because a play that still took the video as finished would
            // start over and report a position near 0.
            const std::size_t seeked = surface.reports.size();
            EXPECT_TRUE(isNull(call(surface, "play")));
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.playing; }));
            for (std::size_t i = seeked; i < surface.reports.size(); ++i)
                EXPECT_GE(surface.reports[i].value.position, 900);
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.completed; }));
            // Played again at the end, it starts over.
            EXPECT_TRUE(isNull(call(surface, "play")));
            // Completed has to be gone as well, and a position below 800 can only come from
            // starting over, since the video stood at its end, 2000.
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) {
                return v.playing && !v.completed && v.position < 800;
            }));
        } else {
            // Waiting for 1700 first shows that the end was near before the position dropped. The
            // open started at 1200, so a position below 800 also shows that the loop goes to the
            // start of the video and not to the start given with the open.
            ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.position > 1700; }));
            ASSERT_TRUE(
                reportedSoon(surface, [](const SurfaceValue& v) { return v.playing && v.position < 800; }));
            for (const AppSurface::Report& report : surface.reports) EXPECT_FALSE(report.value.completed);
        }
        EXPECT_TRUE(isNull(call(surface, "dispose")));
    }
}

// The picture's middle, as red, blue or something else.
char surfaceHue(tessel::ScreenVideoOutput* picture) {
    // The limits are wide because the colour conversion does not give back pure red or blue, yet
    // both channels are tested, so a mix such as 200, 0, 200 is neither. An undrawn or black
    // picture gives '?' too, and the callers keep waiting.
    const QImage image = picture->grabPicture();
    if (image.isNull()) return '?';
    const QColor colour = image.pixelColor(image.width() / 2, image.height() / 2);
    if (colour.red() > 160 && colour.blue() < 90) return 'r';
    if (colour.blue() > 160 && colour.red() < 90) return 'b';
    return '?';
}

// Paused, a seek shows the frame at the new place at once, not only once playing again.
TEST_F(SurfaceTest, APausedSeekDrawsTheFrameAtTheNewPlace) {
    // Three seconds of red joined to three of blue, so the colour tells on which side of 3000 ms
    // the frame lies. There is no sound in it, and a key frame comes each second.
    const QString path =
        makeMedia(QStringLiteral("surface-red-blue.mp4"), {"-f",
                                                           "lavfi",
                                                           "-i",
                                                           "color=c=red:size=160x120:rate=25:duration=3",
                                                           "-f",
                                                           "lavfi",
                                                           "-i",
                                                           "color=c=blue:size=160x120:rate=25:duration=3",
                                                           "-filter_complex",
                                                           "[0:v][1:v]concat=n=2:v=1[v]",
                                                           "-map",
                                                           "[v]",
                                                           "-c:v",
                                                           "libx264",
                                                           "-preset",
                                                           "ultrafast",
                                                           "-pix_fmt",
                                                           "yuv420p",
                                                           "-g",
                                                           "25"});
    ASSERT_FALSE(path.isEmpty());
    AppSurface& surface = showSurface();
    ASSERT_TRUE(opened(surface, surfaceMap({{"url", path}})));
    auto* picture = views_testing::screenOutput(surface.view());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(testing_support::waitUntil([&] { return surfaceHue(picture) == 'r'; }, kDrawn))
        << "the first frame";
    // Each place has the other colour than the one before, starting from the red first frame, so a
    // picture left standing cannot pass. The second seek goes backwards. Play is never sent in
    // this test, so the frames can only come from the seeks.
    for (const auto& [position, hue] : {std::pair<std::int64_t, char>{4500, 'b'}, {1000, 'r'}, {5200, 'b'}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(call(surface, "seek", surfaceMap({{"position", position}})).value, EncodableValue(true));
        EXPECT_TRUE(testing_support::waitUntil([&] { return surfaceHue(picture) == hue; }, kDrawn));
        EXPECT_FALSE(surface.last().playing);
    }
}

TEST_F(SurfaceTest, TwoSurfacesAtOnceNeverAnswerForEachOther) {
    // The widths, 192 and 90, tell which video a report belongs to, so a value sent to the wrong
    // channel would be noticed.
    const QString wide = surfaceClip(QStringLiteral("surface-wide.mp4"), 6, "192x108");
    const QString tall = surfaceClip(QStringLiteral("surface-tall.mp4"), 6, "90x160");
    ASSERT_FALSE(wide.isEmpty() || tall.isEmpty());
    AppSurface& first = showSurface();
    AppSurface& second = showSurface(QSize(180, 320));
    EXPECT_NE(first.channel->name(), second.channel->name());
    ASSERT_TRUE(opened(first, surfaceMap({{"url", wide}})));
    ASSERT_TRUE(opened(second, surfaceMap({{"url", tall}, {"start", 3000}})));
    EXPECT_TRUE(isNull(call(first, "play")));
    EXPECT_TRUE(isNull(call(second, "speed", surfaceMap({{"speed", 1.5}}))));
    ASSERT_TRUE(reportedSoon(first, [](const SurfaceValue& v) { return v.playing && v.position > 500; }));
    ASSERT_TRUE(reportedSoon(second, [](const SurfaceValue& v) { return v.speed == 1.5; }));
    // All reports so far are gone through, not just the last: the speed set on the second surface
    // must not have shown up here even once.
    for (const AppSurface::Report& report : first.reports) {
        EXPECT_EQ(report.value.speed, 1.0);
        // A report without a picture size yet says nothing about whose video it is, so only known
        // widths are compared.
        if (report.value.width > 0) {
            EXPECT_EQ(report.value.width, 192);
        }
    }
    // The second stays paused at its own start although the first has been playing since before
    // its speed was changed.
    EXPECT_FALSE(second.last().playing);
    EXPECT_EQ(second.last().width, 90);
    EXPECT_NEAR(double(second.last().position), 3000, 100);

    // One goes; the other plays on and still answers.
    EXPECT_TRUE(isNull(call(first, "dispose")));
    EXPECT_TRUE(isNull(call(second, "play")));
    ASSERT_TRUE(reportedSoon(second, [](const SurfaceValue& v) { return v.playing && v.position > 3300; }));
    EXPECT_TRUE(isError(call(first, "play"), "DISPOSED"));
}

// Full screen moves the app's area into a window of its own and back: the surface, its player and
// its picture go along.
TEST_F(SurfaceTest, MovedToAnotherWindowAndBackItPlaysOn) {
    const QString path = surfaceClip(QStringLiteral("surface-bars.mp4"), 10);
    ASSERT_FALSE(path.isEmpty());
    AppSurface& surface = showSurface();
    ASSERT_TRUE(opened(surface, surfaceMap({{"url", path}})));
    EXPECT_TRUE(isNull(call(surface, "play")));
    // Kept only to be compared at the end, which shows that the moves did not make a new player.
    tessel::TesselLayer* layer = surface.view()->playerLayer();
    // Looks the output up anew on each try, so it holds no pointer across a move. The size is
    // compared first, so a picture still laid out for the former window does not count.
    const auto drawsBars = [&] {
        auto* picture = views_testing::screenOutput(surface.view());
        if (!picture || picture->view()->geometry() != surface.view()->rect()) return false;
        const QImage image = picture->grabPicture();
        return !image.isNull() && surfaceColours(image) >= 5;
    };
    ASSERT_TRUE(testing_support::waitUntil(drawsBars, kDrawn));

    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(640, 480);
    // Qt hides a widget when its parent changes, so it has to be shown again after this, as well
    // as after the move back.
    surface.shown->setParent(&window);
    surface.shown->setGeometry(window.rect());
    window.show();
    surface.shown->show();
    const std::int64_t movedAt = surface.last().position;
    // The condition needs reports made after the move: 500 ms further on than the last position
    // known when the window was shown.
    EXPECT_TRUE(reportedSoon(surface,
                             [&](const SurfaceValue& v) { return v.playing && v.position > movedAt + 500; }));
    EXPECT_EQ(surface.view()->size(), QSize(640, 480));
    EXPECT_TRUE(testing_support::waitUntil(drawsBars, kDrawn));

    // The window is now the parent and would delete the view along with itself, while the
    // surface's own pointer still owns it. Taking the view out before the window goes out of scope
    // prevents that, and the checks in between do not leave the test early, so this line is
    // reached.
    surface.shown->setParent(nullptr);
    surface.shown->resize(320, 240);
    surface.shown->show();
    const std::int64_t backAt = surface.last().position;
    EXPECT_TRUE(
        reportedSoon(surface, [&](const SurfaceValue& v) { return v.playing && v.position > backAt + 500; }));
    EXPECT_TRUE(testing_support::waitUntil(drawsBars, kDrawn));
    EXPECT_EQ(surface.view()->playerLayer(), layer) << "the same player throughout";
}

// An H.264/AAC stream of 1-s segments, served from the loopback host.
class SurfaceStreamTest : public SurfaceTest {
protected:
    // Makes the playlist and its segments, then gives each file a route of its own under /hls/,
    // where the names in the playlist resolve. An empty link means that the stream could not be
    // made or read, and callers check for it.
    QUrl serveStream(subtitle_tests::RecordingServer& server) {
        QDir folder(mediaDir().filePath(QStringLiteral("surface-hls")));
        // Creates the folder itself; ffmpeg writes into a folder but does not make one.
        folder.mkpath(QStringLiteral("."));
        const QString playlist = surfaceClipStream(folder);
        if (playlist.isEmpty()) return {};
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) return {};
            // Read into memory here because the handler runs later, when a request comes in. It
            // holds its own copies of the bytes and the type and needs neither the file nor this
            // loop.
            const std::string bytes = file.readAll().toStdString();
            const std::string type = name.endsWith(u".m3u8") ? "application/vnd.apple.mpegurl" : "video/mp2t";
            server.route(
                "/hls/" + name.toStdString(),
                [bytes, type](const httplib::Request&, httplib::Response& r) { r.set_content(bytes, type); });
        }
        return server.url(QStringLiteral("/hls/index.m3u8"));
    }

private:
    static QString surfaceClipStream(const QDir& folder) {
        // Segments can be cut only at key frames, and the source has one a second, so four seconds
        // give segments of about one second. The %d is left for ffmpeg to number them, which is
        // why no arg() is applied to that name.
        return makeMedia(QStringLiteral("surface-hls/index.m3u8"),
                         surfaceSources(4) + QStringList{"-f", "hls", "-hls_time", "1", "-hls_playlist_type",
                                                         "vod", "-hls_segment_filename",
                                                         folder.filePath(QStringLiteral("segment%d.ts"))});
    }
};

TEST_F(SurfaceStreamTest, AStreamIsFetchedWithTheRefererAndHeadersAndPlays) {
    subtitle_tests::RecordingServer server;
    const QUrl link = serveStream(server);
    ASSERT_FALSE(link.isEmpty());
    AppSurface& surface = showSurface();
    ASSERT_TRUE(
        opened(surface, surfaceMap({{"url", link.toString()},
                                    {"headers", surfaceMap({{"Referer", "https://velmora.test/course/12"},
                                                            {"X-Velmora-Client", "desktop"}})},
                                    {"start", 0},
                                    {"looping", false}})));
    EXPECT_TRUE(isNull(call(surface, "play")));
    // 1500 ms lies in the second segment, so playback has gone across a segment boundary by now.
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.playing && v.position > 1500; }));
    EXPECT_NEAR(double(surface.last().duration), 4000, 150);
    EXPECT_EQ(surface.last().width, 160);
    EXPECT_EQ(call(surface, "seek", surfaceMap({{"position", 3000}})).value, EncodableValue(true));
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.position >= 2900; }));
    EXPECT_TRUE(isNull(call(surface, "dispose")));

    const auto requests = server.requests();
    int segments = 0;
    for (const auto& request : requests) {
        SCOPED_TRACE(request.path);
        // Checked on each request, since the headers given with the open must go along with the
        // segments too and not just with the playlist.
        EXPECT_EQ(request.header("Referer"), "https://velmora.test/course/12");
        EXPECT_EQ(request.header("X-Velmora-Client"), "desktop");
        // Adds 1 for a segment and 0 for the playlist. Playing past 1500 ms needs at least two of
        // them.
        segments += request.path.ends_with(".ts");
    }
    EXPECT_GE(segments, 2) << "the playlist and its segments were fetched";
}

TEST_F(SurfaceTest, FailuresToOpenAnswerWithTheirText) {
    subtitle_tests::RecordingServer server;
    AppSurface& surface = showSurface();
    EXPECT_TRUE(
        isError(call(surface, "open", surfaceMap({{"url", "file:///etc/hostname"}})), "INVALID_ARGS"));
    // A refused link leaves the surface as it was, with no player made for it.
    EXPECT_TRUE(isError(call(surface, "seek", surfaceMap({{"position", 0}})), "NO_PLAYER"));

    // No route was set up for this path, so the open gets as far as the server and fails there.
    // The query stands for something private, and the error text the app may show must not repeat
    // it.
    const QString missing = server.url(QStringLiteral("/gone/lesson.m3u8?token=s3cr3t")).toString();
    const MethodResponse failed = call(surface, "open", surfaceMap({{"url", missing}}));
    EXPECT_TRUE(isError(failed, "OPEN_FAILED"));
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_FALSE(failed.message.contains(u"s3cr3t"));
    // The failure is told twice, as the answer to the open and as a report, so an app that only
    // follows the values learns of it as well.
    ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return !v.error.isEmpty(); }));
    EXPECT_FALSE(surface.last().initialized);
    EXPECT_FALSE(surface.last().playing);

    // A later open on the same surface starts clean.
    const QString path = surfaceClip(QStringLiteral("surface-bars.mp4"), 10);
    ASSERT_TRUE(opened(surface, surfaceMap({{"url", path}})));
    ASSERT_TRUE(
        reportedSoon(surface, [](const SurfaceValue& v) { return v.initialized && v.error.isEmpty(); }));
}

// The open is answered in the turn in which the engine's controller tells of its ready state (or,
// with "play" queued behind the open, of the playing state it goes on to), not a turn later behind
// whatever was queued meanwhile (the window's repaint): the app's player waits for that answer.
// The engine is held opening by its host; the test tells the surface what the controller would.
TEST_F(SurfaceTest, TheOpenIsAnsweredInTheTurnThatTellsOfTheEnginesReadyState) {
    subtitle_tests::RecordingServer server;
    // Held for both rounds and released only at the end, so the engine cannot become ready by
    // itself and the states told below are the only ones that can complete the open.
    server.hold("/held.mp4");
    for (const bool playQueued : {false, true}) {
        SCOPED_TRACE(playQueued ? "play queued" : "paused");
        AppSurface& surface = showSurface();
        const Answer open =
            send(surface, "open", surfaceMap({{"url", server.url(QStringLiteral("/held.mp4")).toString()}}));
        // Sent while the open is unanswered. Its own answer is not looked at; what counts is that
        // the surface is reported as playing once it is ready.
        if (playQueued) send(surface, "play");
        ASSERT_TRUE(testing_support::waitUntil([&] { return surface.view()->playerLayer() != nullptr; }));
        testing_support::spin(std::chrono::milliseconds(50));
        // Having a player is not enough for an answer: the layer is there while the engine is
        // still opening.
        ASSERT_FALSE(open->has_value());
        TesselSurfaceView* view = surface.view();
        tessel::TesselLayer& layer = *view->playerLayer();
        // Calls the view directly, in the place of the engine's controller. With play queued the
        // buffering state follows in the same turn, so the surface may meet the ready state only
        // as one already passed.
        view->player(layer, tessel::TesselState::readyToPlay);
        if (playQueued) view->player(layer, tessel::TesselState::buffering);
        bool answeredFirst = false;
        // Posted behind whatever the state change has queued, this notes whether the answer was
        // there when its own turn came. An answer that waited one more turn would be queued behind
        // it and leave the flag false.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&answeredFirst, open] { answeredFirst = open->has_value(); },
            Qt::QueuedConnection);
        ASSERT_TRUE(testing_support::waitUntil([&] { return open->has_value(); }));
        EXPECT_TRUE(answeredFirst) << "the answer came after work queued behind it";
        EXPECT_EQ((*open)->value, EncodableValue(true));
        ASSERT_TRUE(reportedSoon(surface, [](const SurfaceValue& v) { return v.initialized; }));
        // Ready and playing are separate: an open alone ends up paused, and the play sent early is
        // neither lost nor needed again.
        EXPECT_EQ(surface.last().playing, playQueued);
        EXPECT_TRUE(isNull(call(surface, "dispose")));
        testing_support::spin(std::chrono::milliseconds(50));
    }
    server.release();
}

// The host holds its answer back, so the engine stays opening while the surface goes.
TEST_F(SurfaceTest, GoingWhileOpeningAnswersTheOpenWithAnError) {
    subtitle_tests::RecordingServer server;
    server.hold("/held.mp4");
    // The surface can go in two ways, by a dispose call that leaves the view standing or by the
    // view being destroyed. A caller waiting for the open must get the same error from both.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disposed");
        AppSurface& surface = showSurface();
        const Answer open =
            send(surface, "open", surfaceMap({{"url", server.url(QStringLiteral("/held.mp4")).toString()}}));
        ASSERT_TRUE(testing_support::waitUntil([&] { return surface.view()->playerLayer() != nullptr; }));
        // Gives the open time to be answered too early, so that the check below means something.
        testing_support::spin(std::chrono::milliseconds(100));
        EXPECT_FALSE(open->has_value());
        // Only the view is destroyed. The test's channel stays, so the answer still has a way
        // back.
        if (destroy)
            surface.shown.reset();
        else
            EXPECT_TRUE(isNull(call(surface, "dispose")));
        ASSERT_TRUE(testing_support::waitUntil([&] { return open->has_value(); }));
        EXPECT_TRUE(isError(**open, "DISPOSED"));
        if (destroy) {
            // With the view gone nobody listens on the channel, which gives a different answer
            // from the DISPOSED of a view that is still there.
            EXPECT_EQ(call(surface, "play").kind, MethodResponse::Kind::NotImplemented);
        }
    }
    server.release();
}

// Another open on an open surface plays the new link on the same engine and picture (the app's
// quality switch): an open still pending is answered as superseded, the new video comes back
// paused, each report from its first on carries the new open's id, and one sound device stays
// open throughout. Disposed, the surface leaves no engine, picture, sound device or report.
TEST_F(SurfaceTest, AnotherOpenPlaysOnTheSameEngineAndPictureAndADisposedSurfaceLeavesNothing) {
    // Replaces the null output chosen in SetUp(), since sound devices are counted here. TearDown()
    // puts the former name back.
    tessel::TSOptions::global().audioPlayerType.set("AudioEnginePlayer");
    const QString first = surfaceClip(QStringLiteral("surface-sound.mp4"), 6);
    const QString second = surfaceClip(QStringLiteral("surface-small.mp4"), 4, "96x72");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    subtitle_tests::RecordingServer server;
    server.hold("/held.mp4");
    tessel::SdlAudioThread& audio = tessel::SdlAudioThread::shared();
    // Device work is done on the audio thread, so what is pending has to finish before each count.
    // The first count is a baseline, and the later ones are compared with it and not with zero.
    audio.finishPending();
    const int before = tessel::AudioEnginePlayer::openDevices();
    AppSurface& surface = showSurface();

    const Answer held =
        send(surface, "open",
             surfaceMap({{"url", server.url(QStringLiteral("/held.mp4")).toString()}, {"id", 1}}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return surface.view()->playerLayer() != nullptr; }));
    // The player and the picture are remembered from the very first open, the one that never
    // completes, so the comparisons below span all three opens.
    tessel::TesselLayer* layer = surface.view()->playerLayer();
    auto* picture = views_testing::screenOutput(surface.view());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(opened(surface, surfaceMap({{"url", first}, {"id", 2}})));
    // Not waited for: the replaced open has to be answered no later than the one that replaced it.
    ASSERT_TRUE(held->has_value());
    EXPECT_TRUE(isError(**held, "SUPERSEDED"));
    EXPECT_TRUE(isNull(call(surface, "play")));
    ASSERT_TRUE(reportedSoon(
        surface, [](const SurfaceValue& v) { return v.id == 2 && v.playing && v.position > 200; }));

    const std::size_t reportsBefore = surface.reports.size();
    ASSERT_TRUE(opened(surface, surfaceMap({{"url", second}, {"start", 1000}, {"id", 3}})));
    EXPECT_EQ(surface.view()->playerLayer(), layer);
    const QList<tessel::ScreenVideoOutput*> pictures = views_testing::screenOutputs(surface.view());
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0], picture);
    // Read right after the answer, without waiting, so the value of the new video must already
    // have been sent by then.
    const SurfaceValue ready = surface.last();
    EXPECT_EQ(ready.id, 3);
    EXPECT_TRUE(ready.initialized);
    EXPECT_EQ(ready.width, 96);
    EXPECT_NEAR(double(ready.position), 1000, 100);
    EXPECT_FALSE(ready.playing) << "a new video opens paused";
    // Reports of the former video may still come between the count taken before the open and the
    // first one with id 3. From that one on, none may carry the old id, or the app would take an
    // old position for the new video's. The check of ready.id above makes sure that there is such
    // a report.
    const auto newFirst =
        std::find_if(surface.reports.begin() + std::ptrdiff_t(reportsBefore), surface.reports.end(),
                     [](const AppSurface::Report& report) { return report.value.id == 3; });
    EXPECT_TRUE(std::all_of(newFirst, surface.reports.end(),
                            [](const AppSurface::Report& report) { return report.value.id == 3; }));
    EXPECT_TRUE(isNull(call(surface, "play")));
    ASSERT_TRUE(reportedSoon(
        surface, [](const SurfaceValue& v) { return v.id == 3 && v.playing && v.position > 1200; }));
    // The former clip is 160 wide, so a width of 96 shows that frames of the new video reach the
    // same output. Until a frame is there the buffer may be null.
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return picture->pixelBuffer() && picture->pixelBuffer()->width() == 96; }, kDrawn));
    audio.finishPending();
    // One more than before, after two videos with sound: the switch neither opened a second device
    // nor left the first one closed.
    EXPECT_EQ(tessel::AudioEnginePlayer::openDevices(), before + 1);

    EXPECT_TRUE(isNull(call(surface, "dispose")));
    EXPECT_EQ(surface.view()->playerLayer(), nullptr);
    EXPECT_TRUE(views_testing::screenOutputs(surface.view()).isEmpty());
    // Closing the device is pending work as well, so without this the count could still include
    // it.
    audio.finishPending();
    EXPECT_EQ(tessel::AudioEnginePlayer::openDevices(), before);
    const std::size_t reportsAtDispose = surface.reports.size();
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_EQ(surface.reports.size(), reportsAtDispose);
    server.release();
}

}  // namespace
