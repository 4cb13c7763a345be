/*
 * Supplies the clips, engine settings and message bus that the player tests run on, and records
 * what a layer tells its delegate. SetUp writes process-wide environment variables and options
 * before a test makes any layer, and makeLayer() then attaches the fixture's log to it. The
 * waiting helpers report a timeout by returning false or simply go on, so callers must check the
 * result. The private bus is started on first use, shared from then on, and deleted by a
 * googletest environment after the last test.
 */
#include "tests/desktop/tessel/views/player_fixture.h"

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/tessel_bus.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

#include <algorithm>
#include <dlfcn.h>

using namespace tessel;

namespace views_testing {

// The layer's own state is read inside the call because it may have moved on by the time a test
// looks at the log.
void LayerLog::player(TesselLayer& layer, TesselState state) { states.push_back({state, layer.state()}); }

void LayerLog::player(TesselLayer&, double currentTime, double totalTime) {
    ticks.push_back({currentTime, totalTime, currentMediaTime()});
}

// Keeps the text instead of the pointer, so the log does not depend on how long the error object
// lives. A null error becomes an empty optional.
void LayerLog::player(TesselLayer&, const TesselError* finish) {
    finishes.push_back(finish ? std::optional<std::string>(finish->localizedDescription()) : std::nullopt);
}

void LayerLog::player(TesselLayer&, int bufferedCount, double) { bufferedCounts.push_back(bufferedCount); }

std::vector<TesselState> LayerLog::stateSequence() const {
    std::vector<TesselState> sequence;
    for (const StateCall& call : states) sequence.push_back(call.state);
    return sequence;
}

bool LayerLog::reached(TesselState state) const {
    return std::any_of(states.begin(), states.end(),
                       [state](const StateCall& call) { return call.state == state; });
}

void keepGlDriverLoaded() {
    for (const char* driver : {"swrast_dri.so", "libgallium_dri.so"})
        if (void* handle = dlopen(driver, RTLD_NOW | RTLD_NOLOAD)) (void)handle;
}

// The length is part of the file name, so clipUrl(3) makes layer-av3.mkv and clips of different
// lengths do not overwrite each other. If the clip cannot be made the URL is empty.
QUrl clipUrl(double seconds) {
    const QString path = makeMedia(
        QStringLiteral("layer-av%1.mkv").arg(seconds),
        {"-f",        "lavfi",
         "-i",        QStringLiteral("testsrc=size=64x48:rate=25:duration=%1").arg(seconds),
         "-f",        "lavfi",
         "-i",        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
         "-ac",       "2",
         "-c:v",      "mpeg4",
         "-g",        "25",
         "-c:a",      "pcm_s16le",
         "-metadata", "title=Lesson one",
         "-metadata", "artist=Velmora tutor"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QUrl toneUrl(double seconds) {
    const QString path = makeMedia(
        QStringLiteral("layer-tone%1.wav").arg(seconds),
        {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
         "-ac", "2", "-c:a", "pcm_s16le"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QUrl hlsClipUrl(double seconds) {
    // At 25 fps, a key frame every 25 pictures falls once a second, which lets each 1-second
    // segment begin on one. Splitting the options at spaces works only while no single option
    // contains a space.
    const QString path = makeMedia(
        QStringLiteral("layer-hls%1.m3u8").arg(seconds),
        QStringList{"-f", "lavfi", "-i",
                    QStringLiteral("testsrc=size=64x48:rate=25:duration=%1").arg(seconds), "-f", "lavfi",
                    "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)} +
            // B-frames, as the host's encoder makes: the first picture comes after the first sound.
            QStringLiteral(
                "-ac 2 -c:v libx264 -preset veryfast -g 25 -pix_fmt yuv420p -c:a aac -f hls -hls_time 1 "
                "-hls_playlist_type vod")
                .split(u' '));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

void PlayerTest::SetUp() {
    // SDL reads these when its audio starts, so they are set before any layer exists. Samples then
    // go to a file and no sound device is needed.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", mediaDir().filePath("layer-disk.raw").toLocal8Bit());
    TSGlobalSettings& global = TSOptions::global();
    global.firstPlayerType.set("TSMEPlayer");
    global.secondPlayerType.set(std::string("TSMEPlayer"));
    global.videoPlayerType.set("NullVideoOutput");
    global.isPipPopViewController = false;
    // Desktop services go to the test program's own bus, never the machine's.
    TesselBus::setConnection(PrivateBus::shared().isUp()
                                 ? PrivateBus::shared().playerConnection()
                                 : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                 QStringLiteral("velmora-no-bus")));
}

// Gives events left over from the test 20 ms to run before the next one begins.
void PlayerTest::TearDown() { testing_support::spin(std::chrono::milliseconds(20)); }

// Without options from the caller, decoding is done in software; a caller that passes its own must
// choose that itself. The layer keeps reporting to the fixture's log, so it must not outlive the
// fixture.
std::unique_ptr<TesselLayer> PlayerTest::makeLayer(const QUrl& url, bool isAutoPlay,
                                                   std::shared_ptr<TSOptions> options) {
    if (!options) {
        options = std::make_shared<TSOptions>();
        options->hardwareDecode = false;
    }
    return std::make_unique<TesselLayer>(url, isAutoPlay, std::move(options), &log);
}

// Looks at the present state only, so one that the layer passes through quickly can be missed;
// LayerLog::reached() finds it in the record.
bool PlayerTest::waitForState(TesselLayer& layer, TesselState state) {
    return testing_support::waitUntil([&] { return layer.state() == state; });
}

namespace {
PrivateBus* startedBus = nullptr;

// Ends the daemon after the last test, while the application still runs.
class PrivateBusEnvironment : public ::testing::Environment {
    void TearDown() override { delete startedBus; }
};
// Registered before main() runs, and owned by googletest from here on. Deleting a null startedBus
// does nothing when no test asked for the bus.
[[maybe_unused]] const auto* const privateBusEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrivateBusEnvironment);
}  // namespace

// On a playing layer the result includes roughly the 0.1 s spent in the second wait.
double PlayerTest::settledTime(TesselLayer& layer) {
    testing_support::waitUntil([&] { return layer.player().playbackState() != MediaPlaybackState::seeking; });
    testing_support::spin(std::chrono::milliseconds(100));
    return layer.player().currentPlaybackTime();
}

// A daemon that failed to start is not tried again: the object stays, with isUp() false for the
// rest of the run.
PrivateBus& PrivateBus::shared() {
    if (!startedBus) startedBus = new PrivateBus;
    return *startedBus;
}

// The daemon prints its address on standard output, and that first line becomes m_address. Staying
// in the foreground keeps it a child that the destructor can end. If it does not start or prints
// nothing in 5 s, the address stays empty, which isUp() reports as false.
PrivateBus::PrivateBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {"--session", "--nofork", "--nopidfile", "--print-address=1",
                    "--address=unix:tmpdir=" + mediaDir().path()});
    if (!m_daemon.waitForStarted(5000)) return;
    testing_support::waitUntil([&] { return m_daemon.canReadLine(); }, std::chrono::seconds(5));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    // These names must match those used in testConnection() and playerConnection(). Both
    // connections are dropped before the daemon goes away.
    QDBusConnection::disconnectFromBus(QStringLiteral("velmora-test-side"));
    QDBusConnection::disconnectFromBus(QStringLiteral("velmora-player-side"));
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(2000);
    }
}

// Qt keeps connections by name, so repeated calls share one, while the different name used for the
// player makes the test a separate peer on the bus.
QDBusConnection PrivateBus::testConnection() const {
    return QDBusConnection::connectToBus(m_address, QStringLiteral("velmora-test-side"));
}

QDBusConnection PrivateBus::playerConnection() const {
    return QDBusConnection::connectToBus(m_address, QStringLiteral("velmora-player-side"));
}

}  // namespace views_testing
