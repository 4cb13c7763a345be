/*
 * Tests the live chat bloc against a counting in-memory database: which messages each mode shows,
 * which listeners it holds, how the switches in the database steer it, and how a sent message is
 * stored. A test usually seeds the store, starts the bloc with a clock that stands still, adds
 * events or changes the store, and lets the event loop run before looking at the state. Messages
 * the student sent are also kept on the device through LocalRepo, so several tests seed or check
 * that copy beside the server's nodes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/blocs/live/live_chat_bloc.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "tests/app/live/counting_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_chat_bloc_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

// The time the bloc's clock gives in most tests. Message times are set around it, so that
// kOpenedAt - 10 lies before the panel opened and kOpenedAt + 10 after.
constexpr std::int64_t kOpenedAt = 1'000'000;

// postedAt is taken as JSON and not as a number, so that a test can also store a time that is not
// one, such as "soon".
nlohmann::json message(const std::string& userId, const std::string& text, nlohmann::json postedAt,
                       const char* pinstatus = "0") {
    return {{"pinstatus", pinstatus}, {"postedAt", postedAt}, {"userComment", text},
            {"userFlag", "0"},        {"userId", userId},     {"userName", "N" + userId}};
}

// The bloc is made by start and not by the constructor, so a test can seed the store first and
// have the bloc find the data at its first read.
struct Chat {
    std::shared_ptr<platform::MemoryStore> store = std::make_shared<platform::MemoryStore>();
    live_test::CountingDatabase database{store};
    std::shared_ptr<LiveChatBloc> bloc;

    void set(const std::string& path, const nlohmann::json& value) {
        store->set(platform::DatabasePath::parse(path), value);
    }
    nlohmann::json at(const std::string& path) { return store->read(platform::DatabasePath::parse(path)); }

    void start(bool overlay = false, const QString& chatStatus = QString()) {
        FirebaseHelper helper(database, database, cloud_test::CloudTestBackend::session("501"));
        bloc = std::make_shared<LiveChatBloc>(
            LiveChatBloc::Options{u"c1"_qs, chatStatus, overlay, [] { return kOpenedAt; }},
            std::move(helper));
    }
    ~Chat() {
        // Closes only a bloc that was made, since a test may end before it has started one.
        if (bloc) bloc->close();
    }
    const LiveChatState& state() const { return bloc->state(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LiveCommentModel& m : state().messages) out.push_back(m.userComment);
        return out;
    }
    // Counts the listeners for the message list alone. The pinned message has its own listener on
    // the same node, ordered by "pinstatus", so it falls under another key and is not counted
    // here.
    int admin() const { return database.open("adminMessages/c1", "postedAt"); }
    int students() const { return database.open("youtubedata/c1", "postedAt"); }
    // Gives queued events and database callbacks time to run; needed wherever the expected result
    // is that nothing changes.
    void settle() { testing_support::spin(50ms); }
};

TEST(LiveChatBloc, ModesAndOverlayTogglesKeepOneAdminAndAtMostOneStudentSubscription) {
    Chat chat;
    chat.set("data/live_chat_switcher/c1", 1);  // the student may choose
    chat.start(/*overlay=*/true);
    chat.settle();
    EXPECT_EQ(chat.admin(), 0) << "a closed overlay does not listen";
    // The pinned message is followed even while the overlay is closed.
    EXPECT_EQ(chat.database.open("adminMessages/c1", "pinstatus"), 1);

    // The events are queued without a pause, and each round opens the overlay twice, so a listener
    // added twice or left behind would show in the counts. Even rounds choose All Chats and odd
    // ones Self Chats; round 49 is odd and skips the closing, so the loop ends in Self Chats with
    // the overlay open.
    for (int i = 0; i < 50; ++i) {
        chat.bloc->add(ChatOverlayOpened{});
        chat.bloc->add(ChangeChatMode{QString::fromUtf8(i % 2 ? kSelfChats : kAllChats)});
        chat.bloc->add(ChatOverlayOpened{});
        if (i != 49) chat.bloc->add(ChatOverlayClosed{});
    }
    chat.settle();
    EXPECT_EQ(chat.admin(), 1);
    EXPECT_EQ(chat.students(), 0) << "the last mode is Self Chats";
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chat.settle();
    EXPECT_EQ(chat.admin(), 1);
    EXPECT_EQ(chat.students(), 1);
    chat.bloc->add(ChatOverlayClosed{});
    chat.settle();
    EXPECT_EQ(chat.admin(), 0);
    EXPECT_EQ(chat.students(), 0);
    chat.bloc->close();
    // Checked right after close with no wait, so close itself must end the listeners before it
    // returns.
    EXPECT_EQ(chat.database.open("adminMessages/c1", "pinstatus"), 0);
    EXPECT_EQ(chat.database.open("chat_switcher/c1", ""), 0);
    EXPECT_EQ(chat.database.open("data/live_chat_switcher/c1", ""), 0);
}

TEST(LiveChatBloc, SelfChatsShowsOwnCopyAndNewAdminMessagesAllChatsShowsTheWindows) {
    Chat chat;
    // In Self Chats a1, at 999,990, is older than the opening at 1,000,000 and stays out, while
    // a2, at 1,000,010, is shown. The plain text under a3 must be skipped without spoiling its
    // neighbours.
    chat.set("adminMessages/c1", {{"a1", message("-1", "old admin", kOpenedAt - 10)},
                                  {"a2", message("-1", "new admin", kOpenedAt + 10)},
                                  {"a3", "not a message"}});
    // s3 carries the admin's user id "-1" in the students' node and must not be shown from there;
    // s4 has a time that cannot be ordered as a number.
    chat.set("youtubedata/c1", {{"s1", message("777", "other", kOpenedAt - 5)},
                                {"s2", message("501", "mine on server", kOpenedAt - 4)},
                                {"s3", message("-1", "admin in student node", kOpenedAt - 3)},
                                {"s4", message("777", "odd time", "soon")}});
    // The device's copy differs in text from the student's message on the server, so the test can
    // tell which of the two is shown: this one in Self Chats, the server's in All Chats.
    LocalRepo::saveLocalChatMessages("c1", {message("501", "mine kept", kOpenedAt - 20)});
    chat.start();
    ASSERT_TRUE(waitUntil([&] { return chat.state().messagesArrived; }, 2s));
    chat.settle();
    EXPECT_EQ(chat.texts(), (std::vector<std::string>{"mine kept", "new admin"}));
    EXPECT_EQ(chat.students(), 0);

    chat.set("data/live_chat_switcher/c1", 1);
    ASSERT_TRUE(waitUntil([&] { return !chat.state().privacyOn; }, 10s));
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    // "odd time" has no whole number and comes first; the rest follow by time: 999,990, 999,995,
    // 999,996 and 1,000,010.
    const std::vector<std::string> all{"odd time", "old admin", "other", "mine on server", "new admin"};
    // The result is dropped on purpose: on a timeout the comparison below fails instead and prints
    // both lists.
    waitUntil([&] { return chat.texts() == all; }, 10s);
    EXPECT_EQ(chat.texts(), all)
        << "no start time; a postedAt that is no whole number sorts first; admins only from their node";
}

// The student's own way back from "All Chats" keeps the admins' messages since the panel opened;
// only the privacy switch forcing "Self Chats" moves the start to that moment.
TEST(LiveChatBloc, SelfChatsChosenAgainKeepsTheAdminsMessagesSinceThePanelOpened) {
    Chat chat;
    // Read by reference through the bloc's clock, so the test can move time on and see at which
    // moments the bloc takes a new start. That is why this test builds the bloc itself instead of
    // calling start.
    std::int64_t clock = kOpenedAt;
    chat.set("data/live_chat_switcher/c1", 1);
    chat.set("adminMessages/c1", {{"a1", message("-1", "before the panel", kOpenedAt - 10)},
                                  {"a2", message("-1", "since the panel", kOpenedAt + 10)}});
    chat.bloc = std::make_shared<LiveChatBloc>(
        LiveChatBloc::Options{u"c1"_qs, QString(), false, [&clock] { return clock; }},
        FirebaseHelper(chat.database, chat.database, cloud_test::CloudTestBackend::session("501")));
    ASSERT_TRUE(waitUntil([&] { return !chat.state().privacyOn && chat.texts().size() == 1; }, 2s));
    EXPECT_EQ(chat.texts(), std::vector<std::string>{"since the panel"});

    clock = kOpenedAt + 100;
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    ASSERT_TRUE(waitUntil([&] { return chat.texts().size() == 2; }, 2s));
    chat.set("adminMessages/c1/a3", message("-1", "while all chats", kOpenedAt + 150));
    // Both admin messages, at +10 and +150, are older than this clock. If choosing Self Chats took
    // a new start at +200, neither would be shown.
    clock = kOpenedAt + 200;
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kSelfChats)});
    chat.settle();
    const std::vector<std::string> sinceOpened{"since the panel", "while all chats"};
    EXPECT_TRUE(waitUntil([&] { return chat.texts() == sinceOpened; }, 2s))
        << "shown: " << testing::PrintToString(chat.texts());

    // Forced by the privacy switch from "All Chats": from that moment on.
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    ASSERT_TRUE(waitUntil([&] { return chat.texts().size() == 3; }, 2s));
    // The forced change takes its start at +300, later than the last message at +150, so the list
    // must become empty.
    clock = kOpenedAt + 300;
    chat.set("data/live_chat_switcher/c1", 2);
    EXPECT_TRUE(waitUntil([&] { return chat.state().privacyOn && chat.texts().empty(); }, 2s))
        << "shown: " << testing::PrintToString(chat.texts());
}

TEST(LiveChatBloc, PrivacySwitchTable) {
    struct Row {
        const char* name;
        QString chatStatus;
        bool chooseAll;  // "All Chats" chosen while the value 1 allows it, before `value`
        nlohmann::json value;
        bool privacyOn;
        bool showDropdown;
        const char* selected;
    };
    // A number counts only as a JSON integer, so the text "2" and the fraction 2.0 are no value,
    // and neither is another integer such as 7. With the node absent, chatStatus decides: "2"
    // hides the menu, yet privacy stays off.
    const Row rows[] = {
        {"2 forces Self Chats and hides the menu", {}, true, 2, true, false, kSelfChats},
        {"1 offers the menu even with chatStatus 2", u"2"_qs, false, 1, false, true, kSelfChats},
        {"1 keeps All Chats", {}, true, 1, false, true, kAllChats},
        {"no node with chatStatus 2 hides the menu", u"2"_qs, false, nullptr, false, false, kSelfChats},
        {"the text 2 is no value", {}, false, "2", false, true, kSelfChats},
        {"a fraction is no value", {}, true, 2.0, false, true, kAllChats},
        {"another integer is no value", {}, false, 7, false, true, kSelfChats},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Chat chat;
        chat.start(false, row.chatStatus);
        chat.settle();
        // The choice needs the value 1 to be in force, so it is written and allowed to arrive
        // before All Chats is chosen.
        if (row.chooseAll) {
            chat.set("data/live_chat_switcher/c1", 1);
            chat.settle();
            chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
            chat.settle();
            // Without this check, the row where 2 forces Self Chats could pass with a bloc that
            // had never left Self Chats.
            ASSERT_EQ(chat.state().selectedOption, kAllChats);
        }
        chat.set("data/live_chat_switcher/c1", row.value);
        chat.settle();
        EXPECT_EQ(chat.state().privacyOn, row.privacyOn);
        EXPECT_EQ(chat.state().showDropdown, row.showDropdown);
        EXPECT_EQ(chat.state().selectedOption, row.selected);
        // The conversion to std::string compares the texts; two plain character pointers would be
        // compared by address. The students' node has a listener only in All Chats.
        EXPECT_EQ(chat.students(), row.selected == std::string(kAllChats) ? 1 : 0);
    }
}

TEST(LiveChatBloc, PrivacyOnLocksTheMenuAndHidesOtherStudentsAtOnce) {
    Chat chat;
    chat.set("youtubedata/c1", {{"s1", message("777", "other", kOpenedAt + 1)}});
    chat.set("data/live_chat_switcher/c1", 1);
    chat.start();
    chat.settle();
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chat.settle();
    EXPECT_EQ(chat.texts(), std::vector<std::string>{"other"});

    chat.set("data/live_chat_switcher/c1", 2);
    chat.settle();
    EXPECT_TRUE(chat.texts().empty()) << "other students' messages vanish";
    // The choice is made while the value is 2, so it must be ignored and not kept for later: after
    // the return to 1 below, Self Chats is still selected.
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chat.settle();
    EXPECT_EQ(chat.state().selectedOption, kSelfChats) << "the menu is locked while private";

    chat.set("data/live_chat_switcher/c1", 1);  // 2 -> 1: Self Chats stays, the menu returns
    chat.settle();
    EXPECT_EQ(chat.state().selectedOption, kSelfChats);
    EXPECT_TRUE(chat.state().showDropdown);
}

TEST(LiveChatBloc, OnlyTheBooleanFalseDisablesTheChat) {
    Chat chat;
    chat.start();
    // Looked at before the event loop has run, so this is the state the bloc starts with.
    EXPECT_TRUE(chat.state().chatDisabled) << "disabled until the switch has been read";
    chat.settle();
    EXPECT_FALSE(chat.state().chatDisabled) << "no node";
    // 0 and the text "false" may look like false but are other JSON types, so they leave the chat
    // enabled.
    for (const nlohmann::json& on : {nlohmann::json(true), nlohmann::json(0), nlohmann::json("false")}) {
        chat.set("chat_switcher/c1", on);
        chat.settle();
        EXPECT_FALSE(chat.state().chatDisabled) << on.dump();
    }
    chat.set("chat_switcher/c1", false);
    chat.settle();
    EXPECT_TRUE(chat.state().chatDisabled);
}

TEST(LiveChatBloc, TheNewestPinnedAdminMessageIsChosen) {
    Chat chat;
    // a3 is newer but not pinned, and a4 is the newest and pinned but lacks the text and the user,
    // so a2 at 20 wins over a1 at 10. All these times lie far before kOpenedAt: a pin counts
    // however old it is.
    chat.set("adminMessages/c1", {{"a1", message("-1", "pinned early", 10, "1")},
                                  {"a2", message("-1", "pinned late", 20, "1")},
                                  {"a3", message("-1", "plain", 30, "0")},
                                  {"a4", {{"pinstatus", "1"}, {"postedAt", 40}}}});
    chat.start();
    ASSERT_TRUE(waitUntil([&] { return chat.state().pinned.has_value(); }, 2s));
    EXPECT_EQ(chat.state().pinned->userComment, "pinned late");
    chat.set("adminMessages/c1/a2/pinstatus", "0");
    ASSERT_TRUE(waitUntil(
        [&] { return chat.state().pinned && chat.state().pinned->userComment == "pinned early"; }, 2s));
    chat.set("adminMessages/c1/a1/pinstatus", "0");
    EXPECT_TRUE(waitUntil([&] { return !chat.state().pinned; }, 2s));
}

TEST(LiveChatBloc, SendingStampsServerTimeKeepsTheNewestHundredAndMarksAFailureForResend) {
    Chat chat;
    std::vector<nlohmann::ordered_json> stored;
    // These are 101 messages, "kept 0" to "kept 100". Sending "hello" makes 102, and cutting to
    // 100 drops the two oldest, so the copy then begins with "kept 2".
    for (int i = 0; i < 101; ++i) stored.push_back(message("501", "kept " + std::to_string(i), i));
    LocalRepo::saveLocalChatMessages("c1", stored);
    chat.start();
    chat.settle();

    chat.bloc->add(SendLiveComment{u"   "_qs});
    chat.settle();
    EXPECT_EQ(chat.state().notice, u"Message cannot be empty"_qs);
    EXPECT_TRUE(chat.at("youtubedata/c1").is_null());

    chat.bloc->add(SendLiveComment{u"  hello  "_qs});
    ASSERT_TRUE(waitUntil([&] { return !chat.at("youtubedata/c1").is_null(); }, 2s));
    const nlohmann::json sent = chat.at("youtubedata/c1").begin().value();
    EXPECT_TRUE(sent["postedAt"].is_number_integer()) << "the server's time stamp, not the placeholder";
    EXPECT_EQ(sent["userComment"], "hello");
    EXPECT_EQ(sent["pinstatus"], "0");
    EXPECT_EQ(sent["userFlag"], "0");
    EXPECT_EQ(sent["userId"], "501");
    EXPECT_EQ(sent["userName"], "Asha");
    EXPECT_FALSE(sent.contains("sendFailed"));
    std::vector<nlohmann::ordered_json> local = LocalRepo::getLocalChatMessages("c1");
    ASSERT_EQ(local.size(), 100u);
    EXPECT_EQ(local.front()["userComment"], "kept 2");
    EXPECT_EQ(local.back()["userComment"], "hello");
    EXPECT_EQ(local.back()["postedAt"], kOpenedAt) << "the device's copy carries the device's time";
    EXPECT_EQ(chat.texts().back(), "hello");

    chat.database.failWrites = true;
    chat.bloc->add(SendLiveComment{u"lost"_qs});
    // sendFailed is optional, and an absent value does not equal true, so the wait ends only once
    // the failure is marked. The kept messages make sure the list has a last element.
    ASSERT_TRUE(waitUntil([&] { return chat.state().messages.back().sendFailed == true; }, 2s));
    EXPECT_EQ(chat.texts().back(), "lost");
    EXPECT_EQ(LocalRepo::getLocalChatMessages("c1").back()["sendFailed"], true);

    chat.database.failWrites = false;
    chat.bloc->add(ResendLiveComment{chat.state().messages.back()});
    // The server now holds "hello" and "lost"; the refused attempt left nothing behind.
    ASSERT_TRUE(waitUntil([&] { return chat.at("youtubedata/c1").size() == 2; }, 2s));
    chat.settle();
    // Success removes the mark altogether rather than setting it to false, in the state as well as
    // in the device's copy.
    EXPECT_FALSE(chat.state().messages.back().sendFailed.has_value());
    EXPECT_FALSE(LocalRepo::getLocalChatMessages("c1").back().contains("sendFailed"));
}

TEST(LiveChatBloc, AFailedSendInAllChatsStaysInTheListMarked) {
    Chat chat;
    chat.set("data/live_chat_switcher/c1", 1);
    chat.start();
    chat.settle();
    chat.bloc->add(ChangeChatMode{QString::fromUtf8(kAllChats)});
    chat.settle();
    chat.database.failWrites = true;
    chat.bloc->add(SendLiveComment{u"lost"_qs});
    // The server has no messages here, so the one that appears can only be the student's own, kept
    // in the list although its write was refused.
    ASSERT_TRUE(waitUntil([&] { return !chat.state().messages.empty(); }, 2s));
    EXPECT_EQ(chat.state().messages.back().sendFailed, true);
    chat.database.failWrites = false;
    chat.bloc->add(ResendLiveComment{chat.state().messages.back()});
    ASSERT_TRUE(waitUntil([&] { return !chat.at("youtubedata/c1").is_null(); }, 2s));
    chat.settle();
    // The marked message must give way to the one the server sends back; keeping both would show
    // "lost" twice.
    EXPECT_EQ(chat.texts(), std::vector<std::string>{"lost"}) << "shown once, from the server";
}

}  // namespace live_chat_bloc_test
}  // namespace app
