/*
 * Drives the hand-raise bloc through a request, a call and its end, and drives the call object
 * against an engine that only counts what it is asked to do. The bloc tests play the server's side
 * by writing straight into the memory store the bloc's database reads, then wait for the bloc to
 * change state. The call tests need no database: they check engine-call totals, the volumes sent
 * to the video and the messages shown to the student.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/live/hand_raise_bloc.h"
#include "app/blocs/live/hand_raise_call.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace hand_raise_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

class RefusingPermissions : public Permissions {
public:
    bool requestMicrophone() override { return false; }
};

// The store comes first because the database is built on it, and the bloc comes last so that it is
// destroyed before the database its helper uses.
struct Raise {
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    std::shared_ptr<HandRaiseBloc> bloc;

    explicit Raise(std::shared_ptr<Permissions> permissions = std::make_shared<Permissions>()) {
        // The callback captures this object and hands out the member database, so a Raise must
        // stay where it was built for as long as the bloc may call it.
        bloc = std::make_shared<HandRaiseBloc>(std::move(permissions), [this] {
            return FirebaseHelper(database, database, cloud_test::CloudTestBackend::session("501"));
        });
    }
    ~Raise() { bloc->close(); }
    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(path), value);
    }
    template <typename S>
    bool becomes() {
        return waitUntil([&] { return std::holds_alternative<S>(bloc->state()); }, 2s);
    }
};

TEST(HandRaiseBloc, RequestActivateAndTheStatusThatEndsTheCall) {
    Raise raise;
    raise.bloc->add(RequestHandRaise{u"c1"_qs});
    ASSERT_TRUE(raise.becomes<HandRaiseRequested>());
    const QString key = std::get<HandRaiseRequested>(raise.bloc->state()).requestKey;
    EXPECT_EQ(raise.store->read(platform::DatabasePath::parse("data/handRaise/c1/users/" + key.toStdString() +
                                                              "/request_status")),
              "Pending");

    raise.bloc->add(ActivateHandRaise{key, u"c1"_qs});
    raise.bloc->add(CheckIfAlreadyRequested{u"c1"_qs});  // fails, changes nothing
    // An event that should change nothing gives no signal to wait for, so the test lets the loop
    // run a while and then looks at the state.
    testing_support::spin(100ms);
    EXPECT_TRUE(std::holds_alternative<HandRaiseRequested>(raise.bloc->state())) << "no room yet: unchanged";

    // The room is filed under the user id of the session, 501. With it in place, the same
    // activation that changed nothing above now starts the call.
    raise.set("data/handRaise/c1/current_live_call/501",
              {{"room_id", "room-9"}, {"voice_call_token", "tok"}});
    raise.bloc->add(ActivateHandRaise{key, u"c1"_qs});
    ASSERT_TRUE(raise.becomes<HandRaiseActive>());
    const auto active = std::get<HandRaiseActive>(raise.bloc->state());
    EXPECT_EQ(active.roomId, u"room-9"_qs);
    EXPECT_EQ(active.token, u"tok"_qs);

    const std::string request = "data/handRaise/c1/users/" + key.toStdString();
    raise.set(request + "/is_admin_muted", true);
    ASSERT_TRUE(waitUntil([&] { return std::get<HandRaiseActive>(raise.bloc->state()).adminMuted; }, 2s));
    // Only an ending status may close the call; "Pending" is the value the request itself wrote,
    // so seeing it again must leave the call standing.
    raise.set(request + "/request_status", "Pending");
    testing_support::spin(100ms);
    EXPECT_TRUE(std::holds_alternative<HandRaiseActive>(raise.bloc->state()))
        << "another status leaves the call";
    raise.set(request + "/request_status", "Blocked");
    ASSERT_TRUE(raise.becomes<HandRaiseEnded>());
    // The empty order matches a listener opened on the plain path. A count of 0 here also needs
    // the path to be spelled exactly as the bloc listened to it.
    EXPECT_EQ(raise.database.open(request + "/request_status", ""), 0) << "no stream after the call";
    EXPECT_EQ(raise.database.open(request + "/is_admin_muted", ""), 0);

    raise.bloc->add(RejectHandRaise{});
    ASSERT_TRUE(raise.becomes<HandRaiseRejected>());
    raise.bloc->add(BlockHandRaise{});
    ASSERT_TRUE(raise.becomes<HandRaiseBlocked>());
}

TEST(HandRaiseBloc, ARefusedMicrophoneWritesNothingAndKeepsTheState) {
    Raise raise(std::make_shared<RefusingPermissions>());
    int explained = 0;
    raise.bloc->onMicrophoneRefused = [&] { ++explained; };
    raise.bloc->add(RequestHandRaise{u"c1"_qs});
    ASSERT_TRUE(waitUntil([&] { return explained == 1; }, 2s));
    EXPECT_TRUE(std::holds_alternative<HandRaiseInitial>(raise.bloc->state()));
    // An empty path reads the root of the store, so null means that nothing was written anywhere.
    EXPECT_TRUE(raise.store->read({}).is_null());
}

// Adds every engine call to one counter, whatever the call was, so the tests check how many calls
// a step makes and not which ones.
class RecordingEngine : public RtcEngine {
public:
    explicit RecordingEngine(int& calls) : m_calls(calls) {}
    void initialize() override { ++m_calls; }
    void enableAudio() override { ++m_calls; }
    void setBroadcaster() override { ++m_calls; }
    void joinChannel(const QString&, const QString&) override { ++m_calls; }
    void muteLocalAudioStream(bool) override { ++m_calls; }
    void adjustRecordingSignalVolume(int) override { ++m_calls; }
    void enableLocalAudio(bool) override { ++m_calls; }
    void leaveChannel() override { ++m_calls; }
    void release() override { ++m_calls; }

private:
    // Refers to the test's own integer, because the engine is handed over to the call; the counter
    // must be declared before the call so that it outlives it.
    int& m_calls;
};

TEST(HandRaiseCall, TheVideoIsSilentWhileTheMicrophoneIsLive) {
    Permissions permissions;
    int calls = 0;
    std::vector<double> volumes;
    std::vector<QString> messages;
    HandRaiseCall call(
        std::make_unique<RecordingEngine>(calls), permissions, [&](double v) { volumes.push_back(v); },
        [&](const QString& m) { messages.push_back(m); });
    call.start(u"room"_qs, u"tok"_qs);
    // Starting costs 4 engine calls, and the first tap on mute 3 more, which gives the 7 expected
    // below.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(volumes.empty()) << "starting leaves the video's volume alone";

    call.tapMute();  // mute: the video plays
    EXPECT_TRUE(call.muted());
    EXPECT_EQ(volumes, std::vector<double>{1.0});
    EXPECT_EQ(calls, 7);
    call.tapMute();  // unmute: the video is silent
    EXPECT_FALSE(call.muted());
    EXPECT_EQ(volumes.back(), 0.0);

    call.adminMuteChanged(true);
    EXPECT_TRUE(call.muted());
    EXPECT_EQ(volumes.back(), 1.0);
    // A tap cannot undo the admin's mute; it is still in force when the tap arrives, so the call
    // stays muted.
    call.tapMute();
    EXPECT_TRUE(call.muted()) << "the admin's mute holds";
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), u"You have been muted by Admin"_qs);
    // The second message may need the event loop to run, so it is waited for. The two differ by
    // one word, "by Admin" and "by the Admin", which tells them apart.
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }, 3s));
    EXPECT_EQ(messages.back(), u"You have been muted by the Admin"_qs);

    call.adminMuteChanged(false);
    EXPECT_TRUE(call.muted()) << "lifting the admin's mute does not unmute";
    // Counted afresh here, so the 2 calls of end are measured apart from whatever the admin's
    // changes cost.
    const int before = calls;
    call.end();
    EXPECT_EQ(calls, before + 2);
    EXPECT_EQ(volumes.back(), 1.0);
}

TEST(HandRaiseCall, WithoutAVideoNoVolumeIsTouched) {
    Permissions permissions;
    int calls = 0;
    // Both callbacks are empty functions, so the call has to check them before using them.
    HandRaiseCall call(std::make_unique<RecordingEngine>(calls), permissions, {}, {});
    call.start(u"room"_qs, u"tok"_qs);
    call.tapMute();
    call.tapMute();
    call.end();
    // Start 4, two taps of 3 and end 2 make 12, the same costs as in a call that has a video.
    EXPECT_EQ(calls, 4 + 3 + 3 + 2);
}

}  // namespace hand_raise_test
}  // namespace app
