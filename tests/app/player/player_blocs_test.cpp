/*
 * Tests the player's state machines for view limits, watch time reports, timestamps and PDFs by
 * adding events and reading the states that follow. A recorder subscribes to the machine and keeps
 * its states in order, while the test server supplies the answers and keeps the requests. Answers
 * come later than the events, so a test waits on the recorder before it looks at a state. The
 * record is cleared between steps where an earlier state could be taken for the new answer.
 */
#include <gtest/gtest.h>

#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/helpers/ui_helper.h"
#include "tests/app/player/player_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxResponse;

// The views are passed as Json, so a row can send them as a number, as text or as text that is no
// number.
Json restriction(Json views) {
    return {
        {"status", 200}, {"message", "ok"}, {"data", {{"time_left", "12:00"}, {"video_views_left", views}}}};
}

// Records the states a machine emits while this object lives. The callback keeps a pointer to the
// object, so it must stay where it was built and not be copied or moved.
template <typename Machine>
class States {
public:
    explicit States(Machine& machine)
        : m_subscription(machine.listen([this](const typename Machine::StateType& s) { all.push_back(s); })) {
    }
    // Waits until `count` states have come; false when they did not.
    bool waitFor(std::size_t count) {
        // A timeout is recorded as a test failure, and the result lets the caller return before it
        // indexes states that never came.
        testing_support::waitUntil([&] { return all.size() >= count; }, 5s);
        EXPECT_GE(all.size(), count);
        return all.size() >= count;
    }
    // Waits for the answer after the initial state a request starts from (the machine skips it
    // when it is there already).
    typename Machine::StateType answer() {
        // Index 0 is the first alternative of the state variant, the initial state. Only the last
        // entry is looked at, so an old answer would end the wait at once; clear the record before
        // adding the event. After a timeout the last state seen is returned, or a default one if
        // there was none.
        testing_support::waitUntil([&] { return !all.empty() && all.back().index() != 0; }, 5s);
        EXPECT_FALSE(all.empty());
        return all.empty() ? typename Machine::StateType{} : all.back();
    }
    std::vector<typename Machine::StateType> all;

private:
    // Declared after the list on purpose: members are built in this order and destroyed in
    // reverse, so the list exists before the first callback and outlives the subscription.
    platform::Subscription m_subscription;
};

class PlayerBlocsTest : public PlayerTest {};

TEST_F(PlayerBlocsTest, TheViewLimitCheckAnswersForItsVideo) {
    auto bloc = std::make_shared<RecordedPlayerBloc>(network);
    States<RecordedPlayerBloc> states(*bloc);
    struct Case {
        const char* name;
        SandboxResponse answer;
        const char* expected;  // "can", "limit" or "error"
        std::int64_t views = 0;
    };
    // The number of views left does not decide: "abc" reads as 0, and 0 still plays. Only the
    // server's refusal gives the limit state, and an answer that cannot be read is an error, not a
    // refusal.
    const Case cases[] = {
        {"views as text", SandboxResponse::json(restriction("3")), "can", 3},
        {"views not a number", SandboxResponse::json(restriction("abc")), "can", 0},
        {"no views left still plays", SandboxResponse::json(restriction(0)), "can", 0},
        {"status as text does not read",
         SandboxResponse::json({{"status", "1"}, {"message", "ok"}, {"data", {{"time_left", "1"}}}}),
         "error"},
        {"no message does not read", SandboxResponse::json({{"status", 200}, {"data", {{"time_left", "1"}}}}),
         "error"},
        {"the server refuses", SandboxResponse::envelope(403, "limit", nullptr), "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.addRoute("GET", "get/canviewvideo", c.answer);
        states.all.clear();
        bloc->add(CheckVideoRestriction{"31", "501", "0", true});
        const RecordedPlayerState last = states.answer();
        if (std::string(c.expected) == "can") {
            ASSERT_TRUE(std::holds_alternative<CanViewVideo>(last));
            EXPECT_EQ(std::get<CanViewVideo>(last).videoId, "501");
            EXPECT_EQ(std::get<CanViewVideo>(last).data.videoViewsLeft, c.views);
        } else if (std::string(c.expected) == "limit") {
            EXPECT_EQ(last, RecordedPlayerState(LimitExceeded{"501"}));
        } else {
            ASSERT_TRUE(std::holds_alternative<VideoRestrictionError>(last));
            EXPECT_FALSE(std::get<VideoRestrictionError>(last).message.isEmpty());
        }
    }
    ASSERT_FALSE(requestsTo("get/canviewvideo").empty());
    const auto sent = requestsTo("get/canviewvideo").back();
    // Shows how the event's values are sent: course "31", video "501" as live_course_id, the flag
    // as text, and true as "1".
    EXPECT_EQ(sent.query, (sandbox::Fields{{"user_id", "42"},
                                           {"course_id", "31"},
                                           {"live_course_id", "501"},
                                           {"ytFlag", "0"},
                                           {"folder_wise_course", "1"}}));

    // No answer at all is an error with the request's text, not a refusal.
    server.stop();
    states.all.clear();
    bloc->add(CheckVideoRestriction{"31", "502", "0", false});
    EXPECT_TRUE(std::holds_alternative<VideoRestrictionError>(states.answer()));

    states.all.clear();
    // The server is still stopped here, so this answer has to come without a request; its data is
    // therefore the default.
    bloc->add(ViewVideoWithoutRestriction{"503"});
    EXPECT_EQ(states.answer(), RecordedPlayerState(CanViewVideo{"503", {}}));
}

TEST_F(PlayerBlocsTest, AFailedWatchTimeReportIsNoRefusal) {
    auto bloc = std::make_shared<RecordedPlayerBloc>(network);
    States<RecordedPlayerBloc> states(*bloc);
    server.addRoute("POST", "post/update_video_views_watch_time",
                    SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
    bloc->add(UpdateVideoWatchTime{"31", "501", "0", "754", "754.28", "1", std::nullopt, std::nullopt});
    EXPECT_EQ(states.answer(), RecordedPlayerState(VideoWatchTimeUpdated{"501"}));
    // The whole form is compared, so the two empty optionals at the end of the event must not add
    // fields.
    EXPECT_EQ(formFields(requestsTo("post/update_video_views_watch_time").back()),
              (sandbox::Fields{{"user_id", "42"},
                               {"course_id", "31"},
                               {"video_id", "501"},
                               {"ytFlag", "0"},
                               {"watch_time", "754"},
                               {"current_position", "754.28"},
                               {"folder_wise_course", "1"}}));

    // The report of the last video fails while the next one is checked: the next one plays.
    server.addRoute("POST", "post/update_video_views_watch_time",
                    SandboxResponse::envelope(500, "down", nullptr));
    server.addRoute("GET", "get/canviewvideo", SandboxResponse::json(restriction(2)));
    states.all.clear();
    bloc->add(UpdateVideoWatchTime{"31", "501", "0", "10", "10.0", "1", std::nullopt, std::nullopt});
    bloc->add(CheckVideoRestriction{"31", "600", "0", true});
    // The two answers may come in either order, so the whole record is searched instead of its
    // last state.
    testing_support::waitUntil(
        [&] {
            return std::any_of(
                       states.all.begin(), states.all.end(),
                       [](const auto& s) { return std::holds_alternative<VideoWatchTimeFailed>(s); }) &&
                   std::any_of(states.all.begin(), states.all.end(),
                               [](const auto& s) { return std::holds_alternative<CanViewVideo>(s); });
        },
        5s);
    for (const auto& state : states.all) EXPECT_FALSE(std::holds_alternative<LimitExceeded>(state));
}

TEST_F(PlayerBlocsTest, TimestampsOnlyWhenSwitchedOnAndOnlyForTheirVideo) {
    auto bloc = std::make_shared<VideoTimestampBloc>(network);
    States<VideoTimestampBloc> states(*bloc);
    server.addRoute("GET", "get/get_video_timestamps",
                    SandboxResponse::json(
                        {{"status", 200},
                         {"data", {{{"from_time", "3725"}, {"to_time", "3800"}, {"title", "Limits"}}}}}));
    const FetchVideoTimestampEvent fetch{"31", "v1", "10"};

    // Only the exact text "1" switches the feature on; "1 " with a trailing blank counts as off.
    for (const char* off : {"", "1 ", "0"}) {
        SCOPED_TRACE(off);
        configure({{"VIDEO_TIMESTAMP", off}});
        states.all.clear();
        bloc->add(fetch);
        if (!states.waitFor(1)) return;
        EXPECT_EQ(states.all.back(), VideoTimestampState(VideoTimestampDisabled{"v1"}));
        bloc->add(FetchVideoTimestampEvent{"31", "other", "1"});  // so the next equal state is new
        // Waits for the other video's state too, so that it cannot arrive after the next clearing
        // and be taken for that round's answer.
        states.waitFor(2);
    }
    EXPECT_TRUE(requestsTo("get/get_video_timestamps").empty());

    configure({{"VIDEO_TIMESTAMP", "1"}});
    states.all.clear();
    bloc->add(fetch);
    if (!states.waitFor(1)) return;
    ASSERT_EQ(requestsTo("get/get_video_timestamps").size(), 1u);
    const auto sent = requestsTo("get/get_video_timestamps").back();
    EXPECT_EQ(sent.query, (sandbox::Fields{{"item_id", "31"}, {"video_id", "v1"}, {"item_type", "10"}}));
    // The list is given out only to the video it was fetched for, so a player that has moved on
    // shows no foreign marks.
    EXPECT_EQ(VideoTimestampBloc::timestampsOf(bloc->state(), "v1").size(), 1u);
    EXPECT_TRUE(VideoTimestampBloc::timestampsOf(bloc->state(), "v2").empty())
        << "another video sees no list";
    // 3725 seconds are 1 x 3600 + 2 x 60 + 5, hence 01:02:05.
    EXPECT_EQ(UIHelper::formatDuration(3725), u"01:02:05"_qs);

    // The entry has a title but no times, which makes the answer unreadable and gives an error for
    // v2.
    server.addRoute("GET", "get/get_video_timestamps",
                    SandboxResponse::json({{"status", 200}, {"data", {{{"title", "x"}}}}}));
    bloc->add(FetchVideoTimestampEvent{"31", "v2", "1"});
    // The record was not cleared, so the list for v1 is the first state and the error is the
    // second.
    if (!states.waitFor(2)) return;
    EXPECT_EQ(states.all.back(), VideoTimestampState(VideoTimestampError{"v2"}));
}

TEST_F(PlayerBlocsTest, EveryPdfOpenIsATransitionOfItsOwn) {
    auto bloc = std::make_shared<PdfOnPlayerBloc>();
    States<PdfOnPlayerBloc> states(*bloc);
    // Both events are equal on purpose. A machine skips a state equal to its current one, so four
    // recorded states show that a repeated open or close still counts as new, and the same PDF can
    // be opened again.
    bloc->add(OpenPdfEvent{"501", "enc-1"});
    bloc->add(OpenPdfEvent{"501", "enc-1"});
    bloc->add(ClosePdfEvent{});
    bloc->add(ClosePdfEvent{});
    if (!states.waitFor(4)) return;
    EXPECT_TRUE(std::holds_alternative<OpenPdfState>(states.all[0]));
    EXPECT_TRUE(std::holds_alternative<OpenPdfState>(states.all[1]));
    EXPECT_EQ(std::get<OpenPdfState>(states.all[1]).link, "enc-1");
    EXPECT_TRUE(std::holds_alternative<PdfClosed>(states.all[3]));
}

}  // namespace
}  // namespace app::player_test
