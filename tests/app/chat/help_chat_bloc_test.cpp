/*
 * Drives the help chat bloc of user "42" against the in-memory database: welcome message, paging,
 * live window, pausing and the retry after a listener error. A test seeds helpChats/42, opens the
 * bloc with a fixed clock, and then sends events or writes to the database and watches the state.
 * Timers run by hand only in the retry test, which puts them back when it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/base/timer_seam.h"
#include "app/blocs/chat/help_chat_bloc.h"
#include "tests/app/chat/chat_test_database.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace help_chat_bloc_test {

using namespace std::chrono_literals;
using chat_test::message;
using testing_support::waitUntil;

// Lies 100,000 seconds after kFirst, so every message seeded here is in the past for the bloc's
// clock.
constexpr std::int64_t kNow = 1'766'300'000'000;
constexpr std::int64_t kFirst = 1'766'200'000'000;

// Holds the database and the bloc on it; closing in the destructor comes before either member is
// destroyed.
struct HelpChat {
    chat_test::ChatWorld world;
    std::shared_ptr<HelpChatBloc> bloc;

    ~HelpChat() {
        if (bloc) bloc->close();
    }
    // The clock is fixed so that the welcome message's time can be compared exactly. It waits for
    // the listener too, so it cannot be used where the first listen is meant to fail.
    void open() {
        bloc = std::make_shared<HelpChatBloc>(world.helper("42"), [] { return kNow; });
        ASSERT_TRUE(waitUntil([&] { return state().initialLoadDone && state().listening; }, 5s));
    }
    const HelpChatState& state() const { return bloc->state(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ChatData& m : *state().messages) out.push_back(m.userComment.value_or("?"));
        return out;
    }
    // Messages 0..count-1, one second apart, under push-like keys that do not sort by time.
    void seed(int count) {
        nlohmann::json chats = nlohmann::json::object();
        // The keys run k1000, k1919, k1838, k1757 and so on. 7919 shares no factor with 1000, so
        // up to 1000 messages get distinct keys. Every third message, starting with m0, is from
        // "-1", the others from "42".
        for (int i = 0; i < count; ++i)
            chats["k" + std::to_string((i * 7919) % 1000 + 1000)] =
                message(i % 3 ? "42" : "-1", "m" + std::to_string(i), kFirst + i * 1000);
        world.set("helpChats/42/chats", chats);
    }
    // The three values are taken before the event goes in, because loadingOlder is also false
    // before the load has begun. A finished load shows as a new count, as startReached on an empty
    // page, or as a new notice. Once the start is reached a further load may change none of them,
    // so such a test adds the event directly.
    void loadOlder() {
        const std::uint64_t before = state().noticeSerial;
        const std::size_t count = state().messageCount();
        const bool reached = state().startReached;
        bloc->add(LoadOlderHelpMessages{});
        ASSERT_TRUE(waitUntil(
            [&] {
                return !state().loadingOlder &&
                       (state().messageCount() != count || state().startReached != reached ||
                        state().noticeSerial != before);
            },
            5s));
    }
};

TEST(HelpChatBloc, AnEmptyChatShowsTheWelcomeMessageAloneAndWritesTheUserDetails) {
    HelpChat chat;
    chat.open();
    ASSERT_EQ(chat.state().messageCount(), 1u);
    const ChatData& welcome = chat.state().messages->front();
    EXPECT_EQ(welcome.userId, "-1");
    EXPECT_EQ(welcome.userName, "Admin");
    EXPECT_EQ(welcome.userComment, "Write to us we will get back to you");
    EXPECT_EQ(welcome.readStatus, "0");
    EXPECT_EQ(welcome.postedAt, kNow);
    // The details are written on their own time, not necessarily by the end of open(), so the node
    // is polled for.
    ASSERT_TRUE(waitUntil([&] { return !chat.world.at("helpChats/42/userDetails").is_null(); }, 2s));
    EXPECT_EQ(chat.world.at("helpChats/42/userDetails"), (nlohmann::json{{"name", "Asha"}}));
    EXPECT_TRUE(chat.world.at("helpChats/42/chats").is_null()) << "the welcome message is never written";

    // The welcome message exists only in the state and gives no position to page back from.
    chat.bloc->add(LoadOlderHelpMessages{});
    testing_support::spin(50ms);
    EXPECT_FALSE(chat.state().loadingOlder);
    EXPECT_EQ(chat.state().messageCount(), 1u) << "no cursor: nothing to page";
}

// 130 good messages make pages of 100, 30 and 0. The page of 30 does not end paging although it is
// short; only the empty one sets startReached.
TEST(HelpChatBloc, OneHundredThirtyMessagesPageAsOneHundredThenThirtyThenAnEmptyPageEndsPaging) {
    HelpChat chat;
    chat.world.set("helpChats/42/userDetails", {{"name", "Someone else"}});
    chat.seed(130);
    // Added after seed(), which writes the whole chats node. One child is a plain string and the
    // other has no time; neither may appear or count towards the 100.
    chat.world.set("helpChats/42/chats/broken", "not a message");
    chat.world.set("helpChats/42/chats/untimed", {{"userId", "42"}, {"userComment", "no time"}});
    chat.open();
    ASSERT_EQ(chat.state().messageCount(), 100u);
    // The newest 100 of m0 to m129 begin at m30.
    EXPECT_EQ(chat.texts().front(), "m30");
    EXPECT_EQ(chat.texts().back(), "m129");

    chat.loadOlder();
    ASSERT_EQ(chat.state().messageCount(), 130u);
    EXPECT_FALSE(chat.state().startReached);
    const std::vector<std::string> texts = chat.texts();
    for (int i = 0; i < 130; ++i) ASSERT_EQ(texts[i], "m" + std::to_string(i)) << "oldest first";

    chat.loadOlder();
    EXPECT_TRUE(chat.state().startReached);
    EXPECT_EQ(chat.state().messageCount(), 130u);
    // With the start reached, another request must leave the database alone, which the number of
    // opened listens shows.
    const int listens = chat.world.database.listensOpened;
    chat.bloc->add(LoadOlderHelpMessages{});
    testing_support::spin(50ms);
    EXPECT_EQ(chat.state().messageCount(), 130u);
    EXPECT_EQ(chat.world.database.listensOpened, listens);
    testing_support::spin(50ms);
    EXPECT_EQ(chat.world.at("helpChats/42/userDetails"), (nlohmann::json{{"name", "Someone else"}}))
        << "an existing node is kept";
}

// What counts as held is decided by time, sender and text and not by key, and arrivals rises only
// when something new comes in.
TEST(HelpChatBloc, LiveWindowAddsOnlyWhatItDoesNotHold) {
    HelpChat chat;
    chat.seed(3);
    chat.open();
    ASSERT_EQ(chat.state().messageCount(), 3u);
    const std::uint64_t arrivals = chat.state().arrivals;

    // The same window again (a change that adds no message) adds nothing and asks for no scroll.
    chat.world.set("helpChats/42/chats/k1000/readStatus", "1");
    // k1000 is the key of m0 (0 * 7919 % 1000 + 1000), so the write above changed a message
    // already held.
    testing_support::spin(80ms);
    EXPECT_EQ(chat.state().messageCount(), 3u);
    EXPECT_EQ(chat.state().arrivals, arrivals);

    // The same time, sender and text under another key counts as held.
    chat.world.set("helpChats/42/chats/copy", message("-1", "m0", kFirst));
    // m0 was seeded from "-1" at kFirst, and the copy has to match it in all three parts to count
    // as the same.
    testing_support::spin(80ms);
    EXPECT_EQ(chat.state().messageCount(), 3u);

    chat.world.set("helpChats/42/chats/new", message("-1", "reply", kFirst + 5000));
    ASSERT_TRUE(waitUntil([&] { return chat.state().messageCount() == 4u; }, 2s));
    EXPECT_EQ(chat.texts().back(), "reply");
    EXPECT_EQ(chat.state().arrivals, arrivals + 1);
    // An older message arriving late is sorted in.
    chat.world.set("helpChats/42/chats/late", message("-1", "late", kFirst + 500));
    ASSERT_TRUE(waitUntil([&] { return chat.state().messageCount() == 5u; }, 2s));
    // "late" lies at 500 ms, between m0 at 0 and m1 at 1000, so it goes second although it came
    // last.
    EXPECT_EQ(chat.texts(), (std::vector<std::string>{"m0", "late", "m1", "m2", "reply"}));
}

TEST(HelpChatBloc, PausedWhileHiddenAndShownAgainWithWhatArrivedMeanwhile) {
    HelpChat chat;
    chat.seed(2);
    chat.open();
    chat.bloc->add(HelpChatPaused{});
    // The write below must come after the listener has gone, or it could still be delivered live.
    ASSERT_TRUE(waitUntil([&] { return !chat.state().listening; }, 2s));
    chat.world.set("helpChats/42/chats/meanwhile", message("-1", "while away", kFirst + 9000));
    testing_support::spin(80ms);
    EXPECT_EQ(chat.state().messageCount(), 2u) << "nothing is followed while hidden";

    chat.bloc->add(HelpChatResumed{});
    ASSERT_TRUE(waitUntil([&] { return chat.state().messageCount() == 3u; }, 2s));
    EXPECT_TRUE(chat.state().listening);
    EXPECT_EQ(chat.texts().back(), "while away");
}

TEST(HelpChatBloc, AListenerErrorIsRetriedAfterFiveSecondsWhileOpen) {
    // Timers are switched to manual before the bloc exists, so its retry waits for advance() and
    // not for real time.
    TimerSeam::setManual(true);
    // Restores real timers even when an ASSERT leaves the test early. Declared before the chat, it
    // is destroyed after it, so the bloc still closes under manual timers.
    struct ManualOff {
        ~ManualOff() { TimerSeam::setManual(false); }
    } manualOff;
    HelpChat chat;
    chat.seed(1);
    // The next listen fails and later ones work. The bloc is built directly because open() would
    // wait for a listener that does not come.
    chat.world.database.failListens = 1;
    chat.bloc = std::make_shared<HelpChatBloc>(chat.world.helper("42"), [] { return kNow; });
    ASSERT_TRUE(waitUntil([&] { return chat.state().initialLoadDone; }, 2s));
    testing_support::spin(30ms);
    EXPECT_FALSE(chat.state().listening);
    const int opened = chat.world.database.listensOpened;

    // 4900 ms must not be enough; the further 100 ms reach exactly five seconds.
    TimerSeam::advance(4900ms);
    testing_support::spin(20ms);
    EXPECT_EQ(chat.world.database.listensOpened, opened) << "not before five seconds";
    TimerSeam::advance(100ms);
    ASSERT_TRUE(waitUntil([&] { return chat.state().listening; }, 2s));
    chat.world.set("helpChats/42/chats/after", message("-1", "after the retry", kFirst + 1000));
    ASSERT_TRUE(waitUntil([&] { return chat.state().messageCount() == 2u; }, 2s));

    // A closed chat tries nothing more.
    chat.world.database.failListens = 1;
    // Resuming makes the bloc listen again, and with failListens set this leaves a failed listen
    // behind to be retried.
    chat.bloc->add(HelpChatResumed{});
    testing_support::spin(30ms);
    const int beforeClose = chat.world.database.listensOpened;
    chat.bloc->close();
    // Twice the retry delay, so a timer that outlived close() would have fired. The fixture closes
    // the bloc again at the end, so close() has to bear a second call.
    TimerSeam::advance(10000ms);
    testing_support::spin(20ms);
    EXPECT_EQ(chat.world.database.listensOpened, beforeClose);
}

}  // namespace help_chat_bloc_test
}  // namespace app
