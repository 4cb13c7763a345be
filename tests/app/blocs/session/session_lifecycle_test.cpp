/*
 * Checks the work around a session: loading the courses, the steps from sign-in to the home
 * screen, whether signing out removes downloads, and the guest and test modes. Each test puts a
 * user or a configuration into LocalRepo or FlavorConfig, calls the code and reads the result back
 * from there or from the server's request list. Both places are shared, so the table tests reset
 * what they depend on at the start of each round.
 */
#include <memory>

#include "app/screens/screen_choice.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/storage/default_config.h"
#include "app/screens/home.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/support/sign_in_fixture.h"

using namespace app;
using signin_test::Json;

namespace {

class SessionLifecycleTest : public signin_test::SignInTest {};

TEST_F(SessionLifecycleTest, CoursePreloadNeedsAUserAndNeverFails) {
    answer("GET", "get/mycoursev2",
           envelope(200, Json::array({Json{{"course_slug", "physics"}, {"is_paid", "1"}}})));
    // An id of blanks counts as no user, so no request goes out.
    LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userId), u"   "_qs);
    testing_support::await(SessionLifecycle::handleMyCourses(network));
    EXPECT_TRUE(server.requests().empty());

    LocalRepo::setUserData(SignInData::fromJson(user()));
    testing_support::await(SessionLifecycle::handleMyCourses(network));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].param("userid"), "42");
    ASSERT_EQ(LocalRepo::getMyCourses().size(), 1u);
    EXPECT_EQ(LocalRepo::getMyCourses()[0].courseSlug, Json("physics"));

    // A failed reload is swallowed and the list from the earlier success stays.
    answer("GET", "get/mycoursev2", envelope(500, nullptr, "down"), 500);
    EXPECT_NO_THROW(testing_support::await(SessionLifecycle::handleMyCourses(network)));
    EXPECT_EQ(LocalRepo::getMyCourses().size(), 1u);
}

// The settings request fails here, yet the flow must finish and lead to Home.
TEST_F(SessionLifecycleTest, PostSignInFlowOpensHomeAfterPreloadEvenWithoutAppSettings) {
    LocalRepo::setUserData(SignInData::fromJson(user()));
    answer("GET", "get/mycoursev2", envelope(200, Json::array()));
    answer("GET", "get/appsettingsurlv2", envelope(500, nullptr, "down"), 500);
    EXPECT_NO_THROW(testing_support::await(SessionLifecycle::afterSignIn(network)));
    std::unique_ptr<QWidget> next(ScreenChoice::postSignInScreen());
    EXPECT_NE(dynamic_cast<Home*>(next.get()), nullptr);
    const auto sent = server.requests();
    // Later requests are allowed; what is fixed is that courses come first and settings second.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/get/mycoursev2");
    EXPECT_EQ(sent[1].path, "/get/appsettingsurlv2");
}

TEST_F(SessionLifecycleTest, DownloadsStayOnlyWhenTheServerSaysZero) {
    struct Case {
        std::optional<std::string> value;
        bool held;
        bool remove;
    };
    // Only "0" keeps the downloads. "1", an empty value and no configuration at all remove them.
    const Case cases[] = {{"0", false, false},
                          {"0", true, false},
                          {"1", false, true},
                          {"", false, true},
                          {std::nullopt, false, true}};
    for (const Case& c : cases) {
        // Both sources are emptied, or a value from the round before could answer for this one.
        LocalRepo::remove(LocalRepoKeys::configuration);
        FlavorConfig::instance().remoteAppConfig = nullptr;
        if (c.value) {
            ConfigurationModel config;
            config.basic.REMOVE_DOWNLOAD_ON_LOGOUT = *c.value;
            // The setting is found in the configuration held in memory as well as in the stored
            // one.
            if (c.held)
                FlavorConfig::instance().remoteAppConfig = std::make_shared<const ConfigurationModel>(config);
            else
                LocalRepo::setConfiguration(config);
        }
        EXPECT_EQ(DefaultConfig::getDownlaodClear(), c.remove) << c.value.value_or("none") << c.held;
    }
}

}  // namespace

namespace {

TEST_F(SessionLifecycleTest, ModesFollowTheStoredSessionOnly) {
    const QString testerEmail = AppSettings::current().testerEmails.value(0);
    // Without a configured tester address the first two cases would prove nothing.
    ASSERT_FALSE(testerEmail.isEmpty());
    struct Case {
        std::string email;
        bool guestFlag;
        bool guest;
        bool test;
    };
    // The tester address must match exactly: in upper case it no longer turns test mode on.
    const Case cases[] = {
        {testerEmail.toStdString(), false, false, true},
        {testerEmail.toUpper().toStdString(), false, false, false},
        {"someone@mail.in", true, true, false},
        {"someone@mail.in", false, false, false},
    };
    for (const Case& c : cases) {
        LocalRepo::clearData(true);
        Json record = SignInData::fromJson(user()).toJson();
        record["email"] = c.email;
        record["is_tester"] = true;  // the record's own flag plays no part
        LocalRepo::setUserData(SignInData::fromJson(record));
        if (c.guestFlag) LocalRepo::enableGuestMode();
        // Both start as true, so an expected false shows that recomputeModes really wrote it.
        FlavorConfig::instance().guestMode = FlavorConfig::instance().testMode = true;
        SessionLifecycle::recomputeModes();
        EXPECT_EQ(FlavorConfig::instance().guestMode, c.guest) << c.email;
        EXPECT_EQ(FlavorConfig::instance().testMode, c.test) << c.email;
    }
}

}  // namespace
