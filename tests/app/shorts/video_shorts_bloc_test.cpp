/*
 * Loads the shorts list through a VideoShortsBloc against the sandbox server and checks which
 * state each kind of get/shorts reply ends in, then checks the reply record's JSON form by itself.
 * The table test swaps the route's answer, clears the request log and calls the fixture's load(),
 * which collects the states of that load. The first state, the last state and the one request sent
 * are then judged.
 */
#include <gtest/gtest.h>

#include "app/blocs/shorts/video_shorts_bloc.h"
#include "app/models/video_shorts_response.h"
#include "tests/app/player/player_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;
using sandbox::SandboxResponse;

class VideoShortsBlocTest : public PlayerTest {
protected:
    // Every state the machine goes through for one load.
    std::vector<VideoShortsState> load(VideoShortsBloc& bloc) {
        std::vector<VideoShortsState> seen;
        // Listening starts before the event is added, so the loading state is not missed. The
        // subscription is declared after the vector its listener fills by reference, and so it is
        // destroyed first.
        const platform::Subscription subscription =
            bloc.listen([&](const VideoShortsState& state) { seen.push_back(state); });
        bloc.add(LoadShorts{});
        testing_support::waitUntil(
            [&] {
                // The list starts empty on every call, so the final state of an earlier case on
                // the same bloc cannot end this wait.
                return !seen.empty() && !std::holds_alternative<VideoShortsLoading>(seen.back()) &&
                       !std::holds_alternative<VideoShortsInitial>(seen.back());
            },
            5s);
        return seen;
    }
};

TEST_F(VideoShortsBlocTest, RepliesBecomeTheirStatesAndEveryLoadPassesThroughLoading) {
    struct Case {
        const char* name;
        SandboxResponse answer;
        const char* expected;  // "loaded", "none" or "error"
    };
    const Json two = Json::array({{{"id", "1"}, {"video_url", "https://v.example/1.m3u8"}},
                                  {{"id", "2"}, {"video_url", "https://v.example/2.m3u8"}}});
    const Case cases[] = {
        {"a list", SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", two}, {"total", 2}}),
         "loaded"},
        {"no data key", SandboxResponse::json({{"status", 200}, {"message", "ok"}}), "none"},
        {"an empty list", SandboxResponse::json({{"status", 200}, {"data", Json::array()}}), "none"},
        {"a number where a text is expected",
         SandboxResponse::json({{"data", Json::array({{{"id", 7}, {"video_url", "x"}}})}}), "error"},
        {"an element that is not an object", SandboxResponse::json({{"data", Json::array({"x"})}}), "error"},
        {"status as text", SandboxResponse::json({{"status", "200"}, {"data", two}}), "error"},
        {"the server fails", SandboxResponse::envelope(500, "down", nullptr), "error"},
    };
    // One bloc serves all cases, so a load that follows an error or a full list must start again
    // from loading.
    VideoShortsBloc bloc(network);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.addRoute("GET", "get/shorts", c.answer);
        server.clearRequests();
        const std::vector<VideoShortsState> seen = load(bloc);
        // Loading and its outcome make two states; with fewer, front() and back() would not be two
        // different ones.
        ASSERT_GE(seen.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<VideoShortsLoading>(seen.front()));
        const VideoShortsState& last = seen.back();
        const std::string expected = c.expected;
        if (expected == "loaded") {
            ASSERT_TRUE(std::holds_alternative<VideoShortsLoaded>(last));
            const auto& shorts = std::get<VideoShortsLoaded>(last).shorts;
            ASSERT_EQ(shorts.size(), 2u);
            EXPECT_EQ(shorts[1].videoUrl, std::optional<std::string>("https://v.example/2.m3u8"));
            // The items carry no language key, which reads as absent.
            EXPECT_EQ(shorts[1].language, std::nullopt);
        } else if (expected == "none") {
            EXPECT_TRUE(std::holds_alternative<VideoShortsNoData>(last));
        } else {
            EXPECT_TRUE(std::holds_alternative<VideoShortsError>(last));
        }
        const auto sent = requestsTo("get/shorts");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].query, (sandbox::Fields{{"start", "-1"}}));
    }
}

// The reply has no data key, a null message and an unknown key. Written back, data is left out,
// message stays as an explicit null and the unknown key is gone.
TEST(VideoShortsRecords, TheListIsWrittenOnlyWhenPresentAndNullsReadAsAbsent) {
    const auto reply =
        VideoShortsResponse::fromJson(Json::parse(R"({"status":200,"message":null,"total":3,"extra":[1]})"));
    EXPECT_EQ(reply.data, std::nullopt);
    EXPECT_EQ(reply.message, std::nullopt);
    EXPECT_EQ(reply.toJson().dump(), R"({"status":200,"message":null,"total":3})");
}

}  // namespace
}  // namespace app::player_test
