// Media keys, now-playing and display sleep: the command centre's routing between controllers, and
// on a bus of the test's own the screen saver's inhibit, the MPRIS player's properties and each
// command reaching the controller; without a bus nothing fails.

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/idle_timer.h"
#include "desktop/tessel/views/mpris_service.h"
#include "desktop/tessel/views/now_playing_center.h"
#include "desktop/tessel/views/remote_command_center.h"
#include "desktop/tessel/views/tessel_bus.h"
#include "tests/desktop/tessel/views/media_keys_test.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/support/test_helpers.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

using namespace tessel;
using testing_support::spin;
using testing_support::waitUntil;
using views_testing::PlayerTest;

namespace {

// Checks that a media command from outside ends in the right player layer, and that the layer's
// state comes back out. MediaKeysTest cases hand events straight to the shared command centre
// through send() and look at the returned status and the layer. BusTest cases make D-Bus calls
// from the test's own connection and read properties back over it. The command centre, now-playing
// centre, idle timer and MPRIS service are shared by the whole process, so the order in which
// layers are made and released matters. Bus traffic is asynchronous, so what travels over it is
// polled with waitUntil.
RemoteCommandHandlerStatus send(RemoteCommand command) {
    RemoteCommandEvent event;
    event.command = command;
    return RemoteCommandCenter::shared().send(event);
}

// Adds nothing to PlayerTest; a fixture of its own keeps these cases running where BusTest is
// skipped for want of a daemon.
class MediaKeysTest : public PlayerTest {};

TEST_F(MediaKeysTest, CommandsGoToTheNewestControllerAndEachReleaseRemovesOnlyItsOwn) {
    const QUrl url = views_testing::clipUrl(3);
    auto older = makeLayer(url, false);
    auto newer = makeLayer(url, false);
    auto newest = makeLayer(url, false);

    EXPECT_EQ(send(RemoteCommand::play), RemoteCommandHandlerStatus::success);
    // The layers were made without starting, so the flag turning true marks the one that took the
    // command.
    EXPECT_TRUE(newest->isAutoPlay());
    EXPECT_FALSE(newer->isAutoPlay());
    EXPECT_FALSE(older->isAutoPlay());

    older.reset();  // released first: the others keep their handlers
    // With the newest gone as well, play has to fall back to the middle layer. If a release
    // removed handlers by command and not by owner, nothing would be left to answer here.
    newest.reset();
    EXPECT_EQ(send(RemoteCommand::play), RemoteCommandHandlerStatus::success);
    EXPECT_TRUE(newer->isAutoPlay());
    newer.reset();
    EXPECT_EQ(send(RemoteCommand::play), RemoteCommandHandlerStatus::commandFailed) << "no controller left";
    EXPECT_EQ(send(RemoteCommand::changeShuffleMode), RemoteCommandHandlerStatus::commandFailed);
}

TEST_F(MediaKeysTest, TogglePausesWhilePlaybackIsWantedAndPlaysOtherwise) {
    auto layer = makeLayer(views_testing::clipUrl(3), false);
    send(RemoteCommand::togglePlayPause);
    EXPECT_TRUE(isPlaying(layer->state())) << "from initialized it plays";
    send(RemoteCommand::togglePlayPause);
    EXPECT_EQ(layer->state(), TesselState::paused);
    send(RemoteCommand::togglePlayPause);
    EXPECT_TRUE(isPlaying(layer->state())) << "from paused it plays";
    // The toggle is tried again once buffering has finished, since that state also counts as
    // playing and has to lead to paused.
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    send(RemoteCommand::togglePlayPause);
    EXPECT_EQ(layer->state(), TesselState::paused);
}

TEST_F(MediaKeysTest, CommandsCarryingAValueNeedIt) {
    auto layer = makeLayer(views_testing::clipUrl(3), false);
    // send() fills in the command alone, so the mode, rate, interval, position and option stay as
    // the event was constructed. Each command has to be refused, not run with a default value.
    for (RemoteCommand command : {RemoteCommand::changeRepeatMode, RemoteCommand::changePlaybackRate,
                                  RemoteCommand::skipForward, RemoteCommand::skipBackward,
                                  RemoteCommand::changePlaybackPosition, RemoteCommand::enableLanguageOption})
        EXPECT_EQ(send(command), RemoteCommandHandlerStatus::commandFailed) << static_cast<int>(command);

    RemoteCommandEvent subtitle;
    subtitle.command = RemoteCommand::enableLanguageOption;
    subtitle.languageOption = LanguageOption{LanguageOptionType::legible, "en", "English", "English"};
    // The same command succeeds once it carries an option, so its failure above came from the
    // missing value and not from a missing handler.
    EXPECT_EQ(RemoteCommandCenter::shared().send(subtitle), RemoteCommandHandlerStatus::success)
        << "another type of option is answered and changes nothing";
}

TEST_F(MediaKeysTest, NowPlayingTakesDurationAlwaysButKeepsATitleAlreadyThere) {
    NowPlayingCenter& center = NowPlayingCenter::shared();
    // Set before the layer exists, so both values are already there when it becomes ready: the
    // title has to survive, while the 99 seconds give way to the clip's 3.
    center.setNowPlayingInfo(QVariantMap{{NowPlayingCenter::titleKey, QStringLiteral("From the course page")},
                                         {NowPlayingCenter::playbackDurationKey, 99.0}});
    auto layer = makeLayer(views_testing::clipUrl(3));
    // The log is asked, not the current state, because the layer may have moved on past
    // readyToPlay by the time of the check.
    ASSERT_TRUE(waitUntil([&] { return log.reached(TesselState::readyToPlay); }));
    ASSERT_TRUE(center.nowPlayingInfo());
    const QVariantMap info = *center.nowPlayingInfo();
    EXPECT_EQ(info.value(NowPlayingCenter::titleKey).toString(), "From the course page");
    // The map set above had no artist, so this one is filled in from the layer's side.
    EXPECT_EQ(info.value(NowPlayingCenter::artistKey).toString(), "Velmora tutor");
    EXPECT_NEAR(info.value(NowPlayingCenter::playbackDurationKey).toDouble(), 3.0, 0.1);
    // The clip's audio has no language: no option is offered.
    EXPECT_TRUE(info.value(NowPlayingCenter::availableLanguageOptionsKey).toList().isEmpty());
    EXPECT_TRUE(info.contains(NowPlayingCenter::currentLanguageOptionsKey));

    layer->stop();
    EXPECT_FALSE(center.nowPlayingInfo()) << "stop clears the information";
}

// --- on the test's own bus ---------------------------------------------------------------------

class BusTest : public PlayerTest {
protected:
    // GTEST_SKIP returns from SetUp, so the connection is not asked for without a daemon, and the
    // test body does not run after a skip or a failed ASSERT.
    void SetUp() override {
        PlayerTest::SetUp();
        if (!views_testing::PrivateBus::shared().isUp()) GTEST_SKIP() << "dbus-daemon did not start";
        test = views_testing::PrivateBus::shared().testConnection();
        ASSERT_TRUE(test.isConnected());
    }

    // Sends one method call and polls until its reply is in. The service that answers lives in
    // this same process, so a blocking call could keep it from handling the message it is waiting
    // on. Once this returns with a reply the command has been handled, which is why tests may read
    // the layer's state straight after.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(MprisService::serviceName(),
                                                              "/org/mpris/MediaPlayer2", interface, method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(test.asyncCall(message));
        waitUntil([&] { return watcher.isFinished(); });
        return watcher.reply();
    }
    QDBusMessage command(const QString& method, const QVariantList& arguments = {}) {
        return call("org.mpris.MediaPlayer2.Player", method, arguments);
    }
    // Get wraps its answer twice: the message's first argument is a QDBusVariant, and the value
    // sits inside that. An error reply gives an invalid QVariant, which converts to an empty
    // string, 0 or false.
    QVariant property(const QString& name) {
        const QDBusMessage reply =
            call("org.freedesktop.DBus.Properties", "Get", {"org.mpris.MediaPlayer2.Player", name});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // A map nested in a variant arrives still marshalled as a QDBusArgument, so it has to be
    // unpacked with qdbus_cast before its keys can be read.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(property("Metadata").value<QDBusArgument>()); }
    // Set takes its value as a D-Bus variant, hence the QDBusVariant wrapping. The reply is waited
    // for but dropped, so a refused value shows only in the state a test checks afterwards.
    void setProperty(const QString& name, const QVariant& value) {
        call("org.freedesktop.DBus.Properties", "Set",
             {"org.mpris.MediaPlayer2.Player", name, QVariant::fromValue(QDBusVariant(value))});
    }

    // QDBusConnection has no default constructor; the empty name gives an unconnected placeholder
    // until SetUp assigns the real one.
    QDBusConnection test{QString()};
};

TEST_F(BusTest, ScreenSaverIsInhibitedOnceWhileAnyControllerPlays) {
    ScreenSaverService screenSaver;
    ASSERT_TRUE(
        test.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
    // The name is taken after the object is in place, so whoever finds the service also finds its
    // object.
    ASSERT_TRUE(test.registerService("org.freedesktop.ScreenSaver"));
    const QUrl url = views_testing::clipUrl(3);
    auto first = makeLayer(url, false);
    auto second = makeLayer(url, false);

    first->play();
    second->play();
    // Two layers play but one Inhibit is expected: the hold is shared, not taken once per layer.
    ASSERT_TRUE(waitUntil([&] { return screenSaver.inhibits.size() == 1; }));
    EXPECT_EQ(screenSaver.inhibits[0], QStringList({"Velmora_Classes", "Tessel is playing video"}));
    first->pause();
    // An UnInhibit sent by mistake would need time to cross the bus, so the empty list means
    // something only after this wait.
    spin(std::chrono::milliseconds(100));
    EXPECT_TRUE(screenSaver.unInhibits.empty()) << "the other controller still plays";
    EXPECT_TRUE(IdleTimer::shared().isIdleTimerDisabled());
    second->pause();
    ASSERT_TRUE(waitUntil([&] { return screenSaver.unInhibits.size() == 1; }));
    // The service returns ++cookie, so the first Inhibit was given 1, and that same 1 has to come
    // back.
    EXPECT_EQ(screenSaver.unInhibits[0], screenSaver.cookie);
    EXPECT_EQ(screenSaver.inhibits.size(), 1u);

    // A released controller that was playing lets go of its hold too.
    second->play();
    // The first hold was given back, so playing again takes a new one, with cookie 2.
    ASSERT_TRUE(waitUntil([&] { return screenSaver.inhibits.size() == 2; }));
    second.reset();
    EXPECT_TRUE(waitUntil([&] { return screenSaver.unInhibits.size() == 2; }));
    // The bus is shared between tests, so the name is given up here to keep later ones from
    // finding this screen saver.
    test.unregisterService("org.freedesktop.ScreenSaver");
    test.unregisterObject("/org/freedesktop/ScreenSaver");
}

TEST_F(BusTest, MetadataAndPlaybackStatusFollowPlayPauseAndStop) {
    PropertiesSpy spy;
    // An empty service name matches any sender, so the spy can listen before the player has
    // registered its own name, and no early announcement is lost.
    ASSERT_TRUE(test.connect(QString(), "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                             "PropertiesChanged", &spy, SLOT(changed(QString, QVariantMap, QStringList))));
    auto layer = makeLayer(views_testing::clipUrl(3));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    ASSERT_TRUE(MprisService::shared().isRegistered());

    EXPECT_EQ(property("PlaybackStatus").toString(), "Playing");
    QVariantMap shown = metadata();
    EXPECT_EQ(shown.value("xesam:title").toString(), "Lesson one");
    EXPECT_EQ(shown.value("xesam:artist").toStringList(), QStringList{"Velmora tutor"});
    // The length is in microseconds: 3 s is 3000000, give or take 0.1 s.
    EXPECT_NEAR(shown.value("mpris:length").toLongLong(), 3000000, 100000);
    EXPECT_TRUE(shown.contains("mpris:trackid"));
    EXPECT_TRUE(waitUntil([&] { return property("Position").toLongLong() > 0; }));
    EXPECT_TRUE(waitUntil([&] { return spy.statuses.contains("Playing"); })) << "announced";

    layer->pause();
    // The property is right as soon as pause() returns, while the signal still has to cross the
    // bus; only the signal is waited for.
    EXPECT_EQ(property("PlaybackStatus").toString(), "Paused");
    // On a string list endsWith compares the whole last entry, so Paused has to be the latest
    // status announced.
    EXPECT_TRUE(waitUntil([&] { return spy.statuses.endsWith("Paused"); }));
    layer->stop();
    EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
    EXPECT_FALSE(metadata().contains("xesam:title"));
    EXPECT_TRUE(waitUntil([&] { return spy.statuses.endsWith("Stopped"); }));
}

TEST_F(BusTest, EachCommandReachesTheController) {
    const QUrl first = views_testing::clipUrl(3);
    const QUrl second = views_testing::toneUrl(3);
    auto layer = makeLayer(first, false);
    // Two entries give Next and Previous somewhere to go; the layer's existing options are passed
    // back in unchanged.
    layer->set(QList<QUrl>{first, second}, layer->options());

    command("Play");
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    command("Pause");
    EXPECT_EQ(layer->state(), TesselState::paused);
    command("PlayPause");
    EXPECT_TRUE(isPlaying(layer->state()));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));

    // Seeks land on the key frame before their target (one a second).
    command("Seek", {qlonglong(1500000)});
    EXPECT_GE(settledTime(*layer), 0.95);
    command("Seek", {qlonglong(-3000000)});
    EXPECT_LT(settledTime(*layer), 0.5) << "skip back goes to 0 at the most";
    // SetPosition names the track it is meant for, so the current id is read from the metadata
    // first. The target of 2.5 s then lands on the key frame at 2 s.
    const QDBusObjectPath track = metadata().value("mpris:trackid").value<QDBusObjectPath>();
    command("SetPosition", {QVariant::fromValue(track), qlonglong(2500000)});
    EXPECT_GE(settledTime(*layer), 1.95);
    // The time read just after the command may still be the target, before the seek lands on the
    // key frame at 2 s: a position obeyed for another track would go back to 0.
    command("SetPosition", {QVariant::fromValue(QDBusObjectPath("/other/track")), qlonglong(0)});
    EXPECT_GE(settledTime(*layer), 1.95) << "a position for another track is ignored";

    setProperty("Rate", 1.5);
    // 1.5 is exact in both float and double, so plain equality holds on the player and on the bus.
    EXPECT_EQ(layer->player().playbackRate(), 1.5f);
    EXPECT_EQ(property("Rate").toDouble(), 1.5);
    setProperty("Rate", 4.0);
    EXPECT_EQ(layer->player().playbackRate(), 1.5f) << "outside 0.5 to 2";
    setProperty("LoopStatus", "Track");
    EXPECT_TRUE(layer->options()->isLoopPlay);
    EXPECT_EQ(property("LoopStatus").toString(), "Track");
    setProperty("LoopStatus", "None");
    EXPECT_FALSE(layer->options()->isLoopPlay);
    setProperty("Shuffle", true);
    EXPECT_FALSE(property("Shuffle").toBool());

    command("Next");
    EXPECT_EQ(layer->url(), second);
    command("Previous");
    EXPECT_EQ(layer->url(), first);
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));

    // Stop is the controller's own: a later Play prepares the engine again.
    command("Stop");
    EXPECT_EQ(layer->state(), TesselState::initialized);
    EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
    // Emptied so that preparing can only have been logged by the Play after the Stop, not by the
    // first one.
    log = {};
    command("Play");
    EXPECT_TRUE(log.reached(TesselState::preparing));
    EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished));
}

TEST_F(BusTest, HandlersSurviveTheReleaseOfAnotherController) {
    const QUrl url = views_testing::clipUrl(3);
    auto kept = makeLayer(url, false);
    // Made and released at once, this layer was the newest controller when it went, so commands
    // have to find their way back to the one that was kept.
    makeLayer(url, false).reset();
    command("Play");
    EXPECT_TRUE(kept->isAutoPlay());
    EXPECT_TRUE(isPlaying(kept->state()));
}

TEST_F(MediaKeysTest, WithoutABusNothingFails) {
    // No socket is behind this address, so the connection is never established. It has a name of
    // its own because Qt keeps connections by name.
    TesselBus::setConnection(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                           QStringLiteral("velmora-no-bus")));
    ASSERT_FALSE(TesselBus::isConnected());
    auto layer = makeLayer(views_testing::clipUrl(3));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    EXPECT_TRUE(IdleTimer::shared().isIdleTimerDisabled());
    // The flag above records that playback wants the display on, while the cookie exists only once
    // a screen saver has granted the hold. Without a bus the first is set and the second stays
    // empty.
    EXPECT_FALSE(IdleTimer::shared().cookie());
    layer->pause();
    EXPECT_FALSE(IdleTimer::shared().isIdleTimerDisabled());
    EXPECT_FALSE(MprisService::shared().ensureStarted());
    EXPECT_EQ(send(RemoteCommand::play), RemoteCommandHandlerStatus::success)
        << "the centre works without a bus";
}

}  // namespace
