/*
 * Drives the hand-raise widgets through whole calls: a test writes to the in-memory database what
 * a teacher or admin would, the shared bloc changes state, and the widgets built on that bloc
 * follow it. The fixture puts the widgets on a page of the shown navigator, collects the snack-bar
 * messages, and sends the wake lock to a private bus where its inhibits can be counted. State
 * changes arrive through the event loop, so the checks wait with waitUntil, and a fixed spin
 * stands where something must not happen.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/flavors/flavor_config.h"
#include "app/screens/live_views/hand_raise_widgets.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/device/wake_lock.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/live_views/fake_screen_saver.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/app/support/home_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace hand_raise_widgets_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// Counts what the call bar asks of its voice engine.
class RecordingEngine : public NoOpRtcEngine {
public:
    // The vector is held by reference and must outlive the engine, because release() may still add
    // to it while the call screen is being destroyed.
    explicit RecordingEngine(std::vector<std::string>& calls) : m_calls(calls) {}
    void joinChannel(const QString& roomId, const QString& token) override {
        m_calls.push_back("join " + roomId.toStdString() + " " + token.toStdString());
    }
    void release() override { m_calls.push_back("release"); }

private:
    std::vector<std::string>& m_calls;
};

// A live class's call widget over a hand-raise machine on the in-memory database, on a shown
// navigator, with the display lock on a private bus.
class HandRaiseWidgetsTest : public home_test::HomeTest {
protected:
    // The bus is set before a test builds its widgets, so the display lock of a call goes to the
    // fake service and not to the desktop. The bloc acts as user "501", the id under which the
    // tests store the live call.
    void SetUp() override {
        HomeTest::SetUp();
        ASSERT_TRUE(saver.started());
        platform::WakeLock::setBus(saver.client());
        bloc = std::make_shared<HandRaiseBloc>(std::make_shared<Permissions>(), [this] {
            return FirebaseHelper(database, database, cloud_test::CloudTestBackend::session("501"));
        });
        page = new QWidget;
        (void)nav.replaceAll(page, u"LivePlayer"_qs);
        QObject::connect(platform::SnackBarHost::of(&nav), &platform::SnackBarHost::messageShown,
                         [this](const QString& text) { messages << text; });
    }
    // The order matters: the page is replaced and the event loop runs briefly while the bloc and
    // the private bus are still in place. Then the bloc closes, and the bus is unset before the
    // saver member, and its daemon with it, is destroyed.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"Course"_qs);
        testing_support::spin(20ms);
        bloc->close();
        platform::WakeLock::setBus(std::nullopt);
        HomeTest::TearDown();
    }
    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(path), value);
    }
    // A raised hand of class "c1", accepted by the teacher.
    QString activate() {
        // EXPECT is used here and not ASSERT, because a failed ASSERT returns without a value and
        // so does not compile in a function that returns one.
        bloc->add(RequestHandRaise{u"c1"_qs});
        EXPECT_TRUE(
            waitUntil([&] { return std::holds_alternative<HandRaiseRequested>(bloc->state()); }, 10s));
        // The key is made when the hand is raised, so it is read from the state; tests use it to
        // build the request's database path.
        const QString key = std::get<HandRaiseRequested>(bloc->state()).requestKey;
        set("data/handRaise/c1/current_live_call/501", {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
        // The room and token were stored above before this event, so they are already there when
        // it is handled.
        bloc->add(ActivateHandRaise{key, u"c1"_qs});
        EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<HandRaiseActive>(bloc->state()); }, 10s));
        return key;
    }
    HandRaiseCallWidget* callWidget(const QString& chatKey) {
        // The page is the parent and deletes the widget, so tests keep plain pointers to it.
        auto* widget = new HandRaiseCallWidget(chatKey, bloc, {}, page);
        widget->show();
        return widget;
    }

    // Members are destroyed in reverse order, so the saver outlives the bloc and the database. The
    // store must also stand before the database that is built on it.
    live_views_test::FakeScreenSaver saver;
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    std::shared_ptr<HandRaiseBloc> bloc;
    QWidget* page = nullptr;
    QStringList messages;
};

// Both widgets listen to one bloc, and the call is for "c1", so "mine" shows a bar while "another"
// stays empty. The display lock follows the bar: one inhibit during the call and none after it.
TEST_F(HandRaiseWidgetsTest, TheCallBarFollowsTheActiveCallOfItsOwnClassAndKeepsTheDisplayAwake) {
    HandRaiseCallWidget* mine = callWidget(u"c1"_qs);
    HandRaiseCallWidget* another = callWidget(u"c2"_qs);
    EXPECT_EQ(mine->callScreen(), nullptr);
    EXPECT_EQ(mine->maximumHeight(), 0) << "no call, no room taken";

    const QString key = activate();
    ASSERT_TRUE(waitUntil([&] { return mine->callScreen() != nullptr; }, 10s));
    EXPECT_EQ(another->callScreen(), nullptr) << "another class's call is not shown";
    EXPECT_EQ(mine->callScreen()->requestKey(), key);
    // The lock reaches the fake service over D-Bus, so the count is waited for and not read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));

    // The student mutes and unmutes; the teacher's mute then locks the microphone.
    QPushButton* mute = mine->callScreen()->muteButton();
    EXPECT_EQ(mute->text(), u"Mute"_qs);
    mute->click();
    EXPECT_TRUE(mine->callScreen()->muted());
    mute->click();
    EXPECT_FALSE(mine->callScreen()->muted());
    // The admin's mute is a flag under the student's own request, so the path needs the key from
    // activate().
    const std::string request = "data/handRaise/c1/users/" + key.toStdString();
    set(request + "/is_admin_muted", true);
    ASSERT_TRUE(waitUntil([&] { return mine->callScreen()->muted(); }, 10s));
    // The microphone is already muted here, but half a second is still within the notice's delay,
    // so no message may have come yet.
    testing_support::spin(500ms);
    EXPECT_TRUE(messages.isEmpty()) << "the notice waits a second";
    ASSERT_TRUE(waitUntil([&] { return messages.contains(u"You have been muted by the Admin"_qs); }, 10s));

    // Hang-up writes "Ended", which ends the call and removes the bar.
    mine->callScreen()->hangUpButton()->click();
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<HandRaiseEnded>(bloc->state()); }, 10s));
    EXPECT_EQ(store->read(platform::DatabasePath::parse(request + "/request_status")), "Ended");
    ASSERT_TRUE(waitUntil([&] { return mine->callScreen() == nullptr; }, 10s));
    EXPECT_EQ(mine->maximumHeight(), 0);
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 0; }, 10s));
}

// The class video's player handed to the call bar: the call leaves its volume alone, muting
// silences the video's opposite, and a player that went first is no longer touched.
TEST_F(HandRaiseWidgetsTest, TheCallBarSetsTheClassVideosVolume) {
    // A plain QObject is no video player, so videoVolume gives back an empty function, which tests
    // as false, just as it does for null.
    QObject other;
    EXPECT_FALSE(HandRaiseCallWidget::videoVolume(nullptr));
    EXPECT_FALSE(HandRaiseCallWidget::videoVolume(&other)) << "only a video player has a volume";

    auto player =
        std::make_unique<VideoPlayerController>(VideoPlayerController::network(u"https://cdn.test/c.mp4"_qs));
    // 0.4 differs from both 0.0 and 1.0, the values that muting sets, so a volume touched by the
    // call's start would show.
    player->setVolume(0.4);
    auto* widget =
        new HandRaiseCallWidget(u"c1"_qs, bloc, HandRaiseCallWidget::videoVolume(player.get()), page);
    widget->show();
    activate();
    ASSERT_TRUE(waitUntil([&] { return widget->callScreen() != nullptr; }, 10s));
    EXPECT_DOUBLE_EQ(player->value().volume, 0.4) << "the call's start leaves the video alone";
    QPushButton* mute = widget->callScreen()->muteButton();
    mute->click();
    EXPECT_DOUBLE_EQ(player->value().volume, 1.0) << "muted student: the video plays";
    mute->click();
    EXPECT_DOUBLE_EQ(player->value().volume, 0.0) << "live microphone: the video is silent";
    // The widget still holds the function made from this player, so the next click calls it after
    // the player has been destroyed.
    player.reset();
    mute->click();  // the video is gone: nothing to set, nothing breaks
    EXPECT_TRUE(widget->callScreen()->muted());
}

// An admin's mute takes effect at once but announces itself later. The screen is deleted in
// between, and the 1500 ms spin outlasts the one-second delay, so a notice that survived its
// screen would land in messages.
TEST_F(HandRaiseWidgetsTest, NoMuteNoticeAfterTheCallScreenClosed) {
    std::vector<std::string> calls;
    {
        AgoraVoiceCallScreen::Params params;
        params.chatKey = u"c1"_qs;
        params.requestKey = u"k"_qs;
        params.roomId = u"room-1"_qs;
        params.token = u"t"_qs;
        params.makeEngine = [&calls] { return std::make_unique<RecordingEngine>(calls); };
        auto* screen = new AgoraVoiceCallScreen(std::move(params), page);
        screen->show();
        screen->setAdminMuted(true);
        EXPECT_TRUE(screen->muted());
        delete screen;
    }
    // Comparing the whole list also proves that the engine joined once and was released once, in
    // that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"join room-1 t", "release"}));
    testing_support::spin(1500ms);
    EXPECT_TRUE(messages.isEmpty());
}

// Where the deployment turns hand raising on: "Raise Hand" writes the request, the admins'
// "Accepted" starts the call, "Rejected" gives the button back with a word.
TEST_F(HandRaiseWidgetsTest, TheRequestControlRaisesTheHandAndTheAdminsAnswerStartsTheCall) {
    // The flavor config is a shared instance, so the switch is set before the widget is built and
    // turned off again at the end, which keeps later tests on the default.
    FlavorConfig::instance().enableHandraise = true;
    auto* request = new HandRaiseRequestWidget(u"c1"_qs, bloc, page);
    HandRaiseCallWidget* call = callWidget(u"c1"_qs);
    request->show();
    ASSERT_NE(request->button(), nullptr);
    EXPECT_EQ(request->button()->text(), u"Raise Hand"_qs);
    request->button()->click();
    ASSERT_TRUE(waitUntil([&] { return request->button()->text() == u"Hand raised"_qs; }, 10s));
    EXPECT_FALSE(request->button()->isEnabled());
    const QString key = std::get<HandRaiseRequested>(bloc->state()).requestKey;
    EXPECT_EQ(store->read(platform::DatabasePath::parse(("data/handRaise/c1/users/" + key).toStdString()))
                  .value("request_status", ""),
              "Pending");

    set("data/handRaise/c1/current_live_call/501", {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
    set(("data/handRaise/c1/users/" + key + "/request_status").toStdString(), "Accepted");
    // Unlike activate(), the test sends no ActivateHandRaise: the "Accepted" written to the
    // database is enough to start the call.
    ASSERT_TRUE(waitUntil([&] { return call->callScreen() != nullptr; }, 10s)) << "accepted: the call";
    call->callScreen()->findChild<QPushButton*>(u"callHangUp"_qs)->click();
    ASSERT_TRUE(waitUntil([&] { return call->callScreen() == nullptr; }, 10s));
    EXPECT_TRUE(waitUntil([&] { return request->button()->isEnabled(); }, 10s));

    // Raised again and declined.
    request->button()->click();
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<HandRaiseRequested>(bloc->state()); }, 10s));
    // The answer must go to the second request's node, so the key is read again and the first one
    // is not reused.
    const QString second = std::get<HandRaiseRequested>(bloc->state()).requestKey;
    set(("data/handRaise/c1/users/" + second + "/request_status").toStdString(), "Rejected");
    ASSERT_TRUE(waitUntil([&] { return request->button()->isEnabled(); }, 10s));
    EXPECT_TRUE(waitUntil([&] { return messages.contains(u"Your raised hand was declined"_qs); }, 5s));
    EXPECT_EQ(call->callScreen(), nullptr);
    FlavorConfig::instance().enableHandraise = false;
}

// The widget comes from makeScreen, as the app's routes build it, with hand raising left off. A
// maximum size of 0 by 0 keeps a layout from giving it space.
TEST(HandRaiseRequestWidget, TakesNoRoomInThisBuild) {
    std::unique_ptr<QWidget> widget(makeScreen(HandRaiseRequestRoute{.classKey = u"c1"_qs}));
    EXPECT_FALSE(widget->isVisibleTo(nullptr));
    EXPECT_EQ(widget->maximumSize(), QSize(0, 0));
}

}  // namespace hand_raise_widgets_test
}  // namespace app
