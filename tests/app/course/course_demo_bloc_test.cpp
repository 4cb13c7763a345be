/*
 * Drives a CourseDemoBloc with events against a local server and checks which lists it shows and
 * which requests it sends. The fixture's route cuts pages of at most ten items from the start
 * parameter, so one handler serves the first page, the next one and the short last one. Both tests
 * lean on the 300 ms delay of course A: one lets course B overtake it, the other keeps a page in
 * flight while more is asked for again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/course/course_demo_bloc.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;

// Course "A" has 12 demo items ("A0".."A11") and answers slowly; course "B" has 3.
class CourseDemoBlocTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.addRoute("GET", "get/course_class_freecontentv2", [](const sandbox::RecordedRequest& r) {
            const std::string course = r.param("courseid").value_or("");
            const int size = course == "A" ? 12 : 3;
            if (course == "A") std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // A missing start counts as 0. For course A, start 10 gives A10 and A11, since min(12,
            // 20) is 12; a start at or past the size gives an empty list, still with the full
            // total.
            const int start = std::atoi(r.param("start").value_or("0").c_str());
            Json data = Json::array();
            for (int i = start; i < std::min(size, start + 10); ++i)
                data.push_back({{"id", course + std::to_string(i)},
                                {"low_latency_enabled", false},
                                {"livestream_links", Json::array()},
                                {"links", Json::array()}});
            return sandbox::SandboxResponse::json(
                {{"status", 200}, {"data", data}, {"message", "ok"}, {"total", size}});
        });
    }

    // Holds the states in the order the listener hears them, so a test can look at those passed
    // through as well as the last.
    std::vector<CourseDemoState> states;
    NetworkHelper helper{client};
};

// Reduces items to their ids as text, so whole lists compare in one go. An item must carry an id,
// as the route's items do.
std::vector<std::string> demoIds(const std::vector<CourseRecordData>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(json::textForm(*item.id));
    return ids;
}

// A late page of course A never joins course B's list.
TEST_F(CourseDemoBlocTest, ALatePageOfAnotherCourseIsDropped) {
    auto bloc = std::make_shared<CourseDemoBloc>(helper);
    auto subscription = bloc->listen([this](const CourseDemoState& s) { states.push_back(s); });
    bloc->add(LoadCourseDemoData{"0", "A", ""});
    // 50 ms is well inside course A's delay, so A is still unanswered when B is asked for.
    testing_support::spin(std::chrono::milliseconds(50));
    bloc->add(LoadCourseDemoData{"0", "B", "1"});
    // 600 ms outlasts A's delay, so its late reply has time to arrive and would show in the states
    // if it were kept.
    testing_support::spin(std::chrono::milliseconds(600));
    ASSERT_FALSE(states.empty());
    ASSERT_TRUE(std::holds_alternative<CourseDemoLoaded>(states.back()));
    EXPECT_EQ(demoIds(std::get<CourseDemoLoaded>(states.back()).items),
              (std::vector<std::string>{"B0", "B1", "B2"}));
    // The last state alone would not reveal a list of A shown for a moment and then replaced by
    // B's.
    for (const auto& s : states) {
        if (const auto* loaded = std::get_if<CourseDemoLoaded>(&s)) {
            EXPECT_NE(demoIds(loaded->items).front(), "A0");
        }
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two loads may reach the server in either order.
    const auto& first = requests[0].param("courseid") == "A" ? requests[0] : requests[1];
    EXPECT_EQ(first.param("courseid"), "A");
    EXPECT_EQ(first.param("folder_wise_course"), "");
}

// Ten items a page: a full page asks for more from the count so far; the same course again
// shows its kept list without asking.
TEST_F(CourseDemoBlocTest, PagesAndTheKeptList) {
    auto bloc = std::make_shared<CourseDemoBloc>(helper);
    auto subscription = bloc->listen([this](const CourseDemoState& s) { states.push_back(s); });
    bloc->add(LoadCourseDemoData{"0", "A", "1"});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return std::holds_alternative<CourseDemoLoaded>(bloc->state()); }));
    EXPECT_EQ(std::get<CourseDemoLoaded>(bloc->state()).items.size(), 10u);

    bloc->add(LoadMoreCourseDemoData{});
    bloc->add(LoadMoreCourseDemoData{});  // one page in flight at a time
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto* loaded = std::get_if<CourseDemoLoaded>(&bloc->state());
        return loaded && loaded->items.size() == 12u;
    }));
    // The list reaches 12 as soon as one page is in. Waiting past another 300 ms delay gives a
    // second request, had one been sent, time to be counted below.
    testing_support::spin(std::chrono::milliseconds(400));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].param("start"), "10");
    EXPECT_EQ(requests[1].param("folder_wise_course"), "1");

    // Emptying the record makes the check below cover just the two events that follow.
    server.clearRequests();
    bloc->add(LoadMoreCourseDemoData{});  // the short page was the last
    bloc->add(LoadCourseDemoData{"0", "A", "1"});
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_TRUE(server.requests().empty());
    ASSERT_TRUE(std::holds_alternative<CourseDemoLoaded>(bloc->state()));
    EXPECT_EQ(std::get<CourseDemoLoaded>(bloc->state()).items.size(), 12u);
}

}  // namespace
}  // namespace app::api_test
