/*
 * Tests the dashboard bloc directly, with no screen, by recording the states it emits during a
 * load. A load first reads the course list kept in the preferences and then asks the server, so
 * the tests vary both sources: filled, empty, broken or out of reach. The load() helper turns the
 * recorded states into short strings, which lets one comparison check their number, order and
 * content.
 */
#include <gtest/gtest.h>

#include "app/blocs/orvallis/orvallis_dashboard_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

// The tests read and write the bloc's stored copy under this key, so it has to match the one the
// bloc uses.
const QString kStoredCourses = u"ORVALLIS_DASHBOARD_COURSES"_qs;

class OrvallisDashboardTest : public HomeExtrasTest {
protected:
    void SetUp() override {
        HomeExtrasTest::SetUp();
        bloc = std::make_shared<app::OrvallisDashboardBloc>(network);
        subscription =
            bloc->listen([this](const app::OrvallisDashboardState& state) { states.push_back(state); });
    }

    // Serves both as the reply's data and as the stored copy, so the two have the same form: the
    // id "2" becomes a course named "Course 2".
    static Json courses(const std::vector<std::string>& ids) {
        Json list = Json::array();
        for (const auto& id : ids) list.push_back(Json{{"id", id}, {"course_name", "Course " + id}});
        return list;
    }
    void serve(const std::vector<std::string>& ids) {
        server.addRoute(
            "GET", "get/getCourseVideosForDashboard",
            sandbox::SandboxResponse::json(Json{{"message", "ok"}, {"status", 200}, {"data", courses(ids)}}));
    }
    // Points the shared configuration at a loopback port where no server is expected, so requests
    // fail quickly. The change holds for each later load of the same test.
    static void offline() { app::FlavorConfig::instance().baseUrl = u"http://127.0.0.1:1/"_qs; }
    static void storeIds(const std::vector<std::string>& ids) {
        app::LocalRepo::sharedPreferences().setString(kStoredCourses,
                                                      QString::fromStdString(courses(ids).dump()));
    }

    // Runs one load to its end; each state's course ids, "loading" or "error".
    std::vector<std::string> load() {
        states.clear();
        bloc->add(app::GetOrvallisDashboardEvent{});
        // A loaded state alone does not end the wait, as it may come from the stored copy while
        // the fetch is still to follow. The emptiness check must come first because
        // requestsSettled() reads the last state.
        testing_support::waitUntil([&] {
            return !states.empty() &&
                   !std::holds_alternative<app::OrvallisDashboardLoadingState>(states.back()) &&
                   requestsSettled();
        });
        // Leaves time for a state that follows the request, since the wait can end when the
        // request has arrived and before its answer is handled.
        testing_support::spin(std::chrono::milliseconds(20));
        std::vector<std::string> shown;
        for (const auto& state : states) {
            if (std::holds_alternative<app::OrvallisDashboardLoadingState>(state)) {
                shown.push_back("loading");
            } else if (std::holds_alternative<app::OrvallisDashboardErrorState>(state)) {
                shown.push_back("error");
            } else if (const auto* loaded = std::get_if<app::OrvallisDashboardLoadedState>(&state)) {
                // Each id is followed by a blank, so courses 3 and 5 read "3 5 " with a blank at
                // the end.
                std::string ids;
                for (const auto& course : loaded->courses) ids += course.id->get<std::string>() + " ";
                shown.push_back(ids);
            }
        }
        return shown;
    }
    // With a stored copy and no network, no request reaches the server, so the wait goes on past
    // the loaded state until the error arrives.
    bool requestsSettled() const {
        const auto& last = states.back();
        return std::holds_alternative<app::OrvallisDashboardErrorState>(last) || !server.requests().empty();
    }

    std::shared_ptr<app::OrvallisDashboardBloc> bloc;
    platform::Subscription subscription;
    std::vector<app::OrvallisDashboardState> states;
};

TEST_F(OrvallisDashboardTest, TheFetchedListIsStoredAndShownLeadingCoursesFirst) {
    serve({"2", "9", "1", "7", "3", "8"});
    // Courses 1 and 3 move to the front, and the others keep their fetched order: 2, 9, 7, 8.
    EXPECT_EQ(load(), (std::vector<std::string>{"loading", "1 3 2 9 7 8 "}));
    // Kept as fetched; the order is the screen's.
    const Json stored =
        Json::parse(app::LocalRepo::sharedPreferences().getString(kStoredCourses)->toStdString());
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[0]["id"], "2");
    EXPECT_EQ(stored[0]["course_name"], "Course 2");
}

TEST_F(OrvallisDashboardTest, WithoutNetworkTheStoredCopyShowsThenTheError) {
    offline();
    // Nothing is stored yet, so no list appears between loading and the error. The second load
    // below has a copy to show first.
    EXPECT_EQ(load(), (std::vector<std::string>{"loading", "error"}));
    storeIds({"2", "9", "1", "3"});
    EXPECT_EQ(load(), (std::vector<std::string>{"loading", "1 3 2 9 ", "error"}));
}

TEST_F(OrvallisDashboardTest, AnEmptyFetchKeepsTheStoredListAndABrokenStoreFailsBeforeTheFetch) {
    storeIds({"3", "5"});
    const QString before = *app::LocalRepo::sharedPreferences().getString(kStoredCourses);
    serve({});
    // The stored list appears once. The empty answer neither emits another list nor overwrites the
    // copy, which is compared as raw text below.
    EXPECT_EQ(load(), (std::vector<std::string>{"loading", "3 5 "}));
    EXPECT_EQ(app::LocalRepo::sharedPreferences().getString(kStoredCourses), before);

    // Forgets the first load's request, so that the final check concerns the second load alone.
    server.clearRequests();
    // This is valid JSON, but an object where the bloc expects a list, so reading the store fails
    // and the fetch is not started.
    app::LocalRepo::sharedPreferences().setString(kStoredCourses, uR"({"id":"1"})"_qs);
    EXPECT_EQ(load(), (std::vector<std::string>{"loading", "error"}));
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace home_extras_test
