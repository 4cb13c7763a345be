/*
 * Checks the order of a password sign-in and its cloud steps: the API accepts the user, the cloud
 * user signs in with a custom token, an empty string is written to the user's login node, and only
 * then does manageUserLogin() start the watch. The tests send LoginUser to an AuthenticationBloc
 * and look at the last state it reports, the backend's store and the stored user. They vary how
 * fast the token comes and whether it is accepted. The wait is set through a static call, so the
 * fixture resets it after each test.
 */
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/firebase/cloud_session.h"
#include "app/firebase/user_login_watch.h"
#include "tests/app/support/cloud_test_backend.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/database_path.h"
#include "tests/app/support/sign_in_fixture.h"

namespace {

using app::CloudSession;

// The API on one sandbox, the realtime database and the sign-in service on another whose
// database answers signed-in cloud users only.
class CloudSignInOrderTest : public signin_test::SignInTest {
protected:
    // Some tests shorten these times to milliseconds. They would stay in force for later tests, so
    // they are set again here before the base fixture is taken down.
    void TearDown() override {
        CloudSession::setRecordTiming(std::chrono::seconds(4), std::chrono::seconds(2));
        signin_test::SignInTest::TearDown();
    }
};

using namespace std::chrono_literals;

TEST_F(CloudSignInOrderTest, APasswordSignInSignsTheCloudUserInWritesTheRecordThenWatches) {
    cloud_test::CloudTestBackend backend{"rest"};
    // The token stands for uid 42, the user whose login node is read below.
    backend.identity().acceptCustomToken("custom-42", "42");
    CloudSession::setTokenSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("custom-42"); });
    answer("POST", "post/userLogin", envelope(200, user()));

    app::AuthenticationBloc bloc(network);
    const auto states = run(bloc, app::LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    ASSERT_EQ(states.back(), "AuthenticationSuccess");
    // Done by the time the sign-in is told a success: home's watch finds this device's record.
    ASSERT_TRUE(backend.services().auth().currentUser().has_value());
    EXPECT_EQ(backend.services().auth().currentUser()->uid, u"42"_qs);
    // Read from the store at once, without waiting, so the write must already be complete when the
    // success is reported. The empty string is the value the watch takes as this device's own
    // sign-in.
    EXPECT_EQ(
        backend.store().read(platform::DatabasePath::parse(app::UserLoginWatch::loginNodePath(u"42"_qs))),
        nlohmann::json(""));

    // No callback is passed; the test asks the watch itself through hasEnded().
    testing_support::await(CloudSession::manageUserLogin(nullptr));
    ASSERT_NE(CloudSession::watch(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([] { return CloudSession::watch()->isSynced(); }));
    EXPECT_FALSE(CloudSession::watch()->hasEnded());
    EXPECT_TRUE(app::LocalRepo::getUserData().has_value());
    // Still one sign-in after the watch has started: manageUserLogin() uses the cloud user that is
    // already there.
    EXPECT_EQ(backend.identity().signIns(), 1);
}

// The API answers 200, yet the sign-in fails and no user stays stored. The wait is not shortened
// here, so the refusal arrives within it and counts.
TEST_F(CloudSignInOrderTest, ACloudSignInThatFailsFailsThePasswordSignIn) {
    cloud_test::CloudTestBackend backend{"rest"};
    CloudSession::setTokenSource([]() -> QCoro::Task<QString> { co_return QStringLiteral("not-accepted"); });
    answer("POST", "post/userLogin", envelope(200, user()));

    app::AuthenticationBloc bloc(network);
    const auto states = run(bloc, app::LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    EXPECT_EQ(states.back(), "AuthenticationFailed");
    EXPECT_FALSE(app::LocalRepo::getUserData().has_value());
}

// A slow sign-in service holds the sign-in only for the bounded wait; the cloud steps then end in
// the background in their order, and the device watch starts after them, so the last device's
// record is never read as a sign-in elsewhere.
TEST_F(CloudSignInOrderTest, ASlowCloudNeverHoldsTheSignInPastItsWait) {
    cloud_test::CloudTestBackend backend{"rest"};
    backend.identity().acceptCustomToken("custom-42", "42");
    // A watch started now would read this as a sign-in on another device, so it has to be
    // overwritten first.
    backend.store().set(platform::DatabasePath::parse(app::UserLoginWatch::loginNodePath(u"42"_qs)),
                        nlohmann::json("the-last-device"));
    // With a 200 ms wait and a token that takes 1500 ms, the success is due well over a second
    // before the cloud user can exist.
    CloudSession::setRecordTiming(200ms, 100ms);
    CloudSession::setTokenSource([]() -> QCoro::Task<QString> {
        co_await QCoro::sleepFor(1500ms);
        co_return QStringLiteral("custom-42");
    });
    answer("POST", "post/userLogin", envelope(200, user()));

    app::AuthenticationBloc bloc(network);
    const auto states = run(bloc, app::LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    ASSERT_EQ(states.back(), "AuthenticationSuccess");
    EXPECT_FALSE(backend.services().auth().currentUser().has_value()) << "the success came before the cloud";

    // This await also has to last until the background steps are done: the store is read right
    // after it and must already hold the empty string.
    testing_support::await(CloudSession::manageUserLogin(nullptr));
    EXPECT_EQ(
        backend.store().read(platform::DatabasePath::parse(app::UserLoginWatch::loginNodePath(u"42"_qs))),
        nlohmann::json(""))
        << "the record is this device's before the watch starts";
    ASSERT_NE(CloudSession::watch(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([] { return CloudSession::watch()->isSynced(); }));
    EXPECT_FALSE(CloudSession::watch()->hasEnded());
    EXPECT_TRUE(app::LocalRepo::getUserData().has_value());
}

// Past the wait a failing cloud step is tried again; within it, its failure fails the sign-in.
TEST_F(CloudSignInOrderTest, ACloudStepThatFailsPastTheWaitIsTriedAgain) {
    cloud_test::CloudTestBackend backend{"rest"};
    backend.identity().acceptCustomToken("custom-42", "42");
    CloudSession::setRecordTiming(200ms, 100ms);
    auto calls = std::make_shared<int>(0);
    // The counter is shared with the lambda because the source may still be called in the
    // background after the bloc has reported success. The first call sees 0, sleeps 600 ms, past
    // the 200 ms wait, and returns a token that is refused. The second sees 1 and returns a good
    // token at once.
    CloudSession::setTokenSource([calls]() -> QCoro::Task<QString> {
        if ((*calls)++ == 0) {
            co_await QCoro::sleepFor(600ms);
            co_return QStringLiteral("not-accepted");
        }
        co_return QStringLiteral("custom-42");
    });
    answer("POST", "post/userLogin", envelope(200, user()));

    app::AuthenticationBloc bloc(network);
    const auto states = run(bloc, app::LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    ASSERT_EQ(states.back(), "AuthenticationSuccess");
    testing_support::await(CloudSession::manageUserLogin(nullptr));
    // Two calls are the refused one and a single new try; starting the watch asks for no third
    // token.
    EXPECT_EQ(*calls, 2);
    ASSERT_TRUE(backend.services().auth().currentUser().has_value());
    EXPECT_EQ(
        backend.store().read(platform::DatabasePath::parse(app::UserLoginWatch::loginNodePath(u"42"_qs))),
        nlohmann::json(""));
    ASSERT_NE(CloudSession::watch(), nullptr);
}

}  // namespace
