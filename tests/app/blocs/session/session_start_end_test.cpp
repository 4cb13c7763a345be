/*
 * Checks two moments of a session: a startup step that replaces the stored courses with the
 * server's list, and the session end, which puts the flavor's addresses and linked course back.
 * Both tests work on process-wide state, LocalRepo and FlavorConfig, so each sets the values it
 * starts from.
 */
#include <memory>

#include "app/blocs/session/session_lifecycle.h"
#include "app/core/startup_steps.h"
#include "tests/app/support/sign_in_fixture.h"

using namespace app;
using signin_test::Json;

namespace {

class SessionStartEndTest : public signin_test::SignInTest {};

TEST_F(SessionStartEndTest, TheSplashPreloadRefreshesTheStoredCourses) {
    LocalRepo::setUserData(SignInData::fromJson(user()));
    LocalRepo::setMyCourses({MyCourseData::fromJson(Json{{"course_slug", "stale"}})});
    answer("GET", "get/mycoursev2", envelope(200, Json::array({Json{{"course_slug", "physics"}}})));
    StartupSteps steps = standardStartupSteps(std::make_shared<NetworkHelper>());
    testing_support::await(steps.handleMyCourses());
    ASSERT_EQ(LocalRepo::getMyCourses().size(), 1u);
    EXPECT_EQ(LocalRepo::getMyCourses()[0].courseSlug, Json("physics"));
}

TEST_F(SessionStartEndTest, TheSessionEndReturnsToTheHomeBase) {
    FlavorConfig& flavor = FlavorConfig::instance();
    // Read before the overwrite below, so the check compares with whatever base was in force.
    const QString home = flavor.baseUrl;
    flavor.baseUrl = u"https://linked.example/"_qs;
    flavor.currentLinkedCourseId = u"77"_qs;
    flavor.temporaryFirebaseUrl = u"https://linked-db.example/"_qs;
    SessionLifecycle::endSession(true);
    EXPECT_EQ(flavor.baseUrl, home);
    EXPECT_TRUE(flavor.currentLinkedCourseId.isEmpty());
    EXPECT_TRUE(flavor.temporaryFirebaseUrl.isEmpty());
}

}  // namespace
