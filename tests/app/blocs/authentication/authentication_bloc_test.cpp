/*
 * Drives AuthenticationBloc with events and checks the states it passes through, the requests it
 * sends and what it leaves behind in LocalRepo and FlavorConfig. Sign-in tests follow the data
 * from the typed fields to the server and from the answer into the store, and logout tests check
 * that clearing happens before the welcome screen opens. LocalRepo, FlavorConfig, the global
 * navigator and the welcome screen builder are shared across blocs, so the tests set and reset
 * them explicitly. The last tests cover expired sessions, where many failed requests must end the
 * session just once.
 */
#include <QLabel>
#include <functional>

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/api/security.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo_keys.h"
#include "app/storage/push_notification.h"
#include "tests/app/support/sign_in_fixture.h"

using namespace app;
using signin_test::Json;

namespace {

class AuthenticationBlocTest : public signin_test::SignInTest {
public:
    std::shared_ptr<AuthenticationBloc> makeBloc() { return std::make_shared<AuthenticationBloc>(network); }
    // Uses a fresh bloc for the event, so a state left by an earlier event cannot influence the
    // result. Tests that look at the final state make their own bloc and call run directly.
    std::vector<std::string> states(AuthenticationEvent event, std::size_t count) {
        auto bloc = makeBloc();
        return run(*bloc, std::move(event), count);
    }
    // Writes the record straight to the store, which gives a signed-in user without sending a
    // sign-in request.
    void signedIn(const Json& record = user()) { LocalRepo::setUserData(SignInData::fromJson(record)); }
};

TEST_F(AuthenticationBlocTest, EachEventGoesThroughItsStates) {
    using Routes = std::function<void(AuthenticationBlocTest&)>;
    // One row of the table. routes receives the fixture and installs the server answers the event
    // needs; rows that need no answer leave it empty. states lists the expected state names in
    // order.
    struct Case {
        const char* name;
        Routes routes;
        AuthenticationEvent event;
        std::vector<std::string> states;
    };
    const std::vector<Case> cases = {
        {"password sign-in",
         [](auto& t) { t.answer("POST", "post/userLogin", envelope(200, user())); },
         LoginUser{u" u42@mail.in "_qs, u" pass12 "_qs},
         {"Authenticating", "AuthenticationSuccess"}},
        {"sign-in answer without app_category",
         [](auto& t) {
             // The server reports success here, but the record lacks a field the app requires, so
             // the sign-in must end as failed.
             Json bad = user();
             bad.erase("app_category");
             t.answer("POST", "post/userLogin", envelope(200, bad));
         },
         LoginUser{u"u42@mail.in"_qs, u"pass12"_qs},
         {"Authenticating", "AuthenticationFailed"}},
        {"existing account",
         [](auto& t) { t.answer("GET", "get/check_user_exist", envelope(200, true)); },
         CheckExistingUser{u"9000000042"_qs},
         {"Authenticating", "UserExists"}},
        {"new account",
         [](auto& t) { t.answer("GET", "get/check_user_exist", envelope(200, false)); },
         CheckExistingUser{u"9000000042"_qs},
         {"Authenticating", "NewUser"}},
        {"reset code sent",
         [](auto& t) { t.answer("GET", "get/checkemailforresetpassword", envelope(200, nullptr)); },
         RequestOTPForPasswordReset{u"u42@mail.in"_qs},
         {"Authenticating", "OTPSent"}},
        {"reset code accepted",
         [](auto& t) { t.answer("GET", "get/otpverify", envelope(200, nullptr)); },
         VerifyOTPForPasswordReset{u"u42@mail.in"_qs, u"1234"_qs},
         {"Authenticating", "OTPVerified"}},
        {"reset code refused",
         [](auto& t) { t.answer("GET", "get/otpverify", envelope(203, nullptr, "Invalid OTP"), 203); },
         VerifyOTPForPasswordReset{u"u42@mail.in"_qs, u"1234"_qs},
         {"Authenticating", "InvalidOTP"}},
        {"reset code check without a usable answer",
         [](auto& t) {
             // A 203 means the code was checked and refused, which gives InvalidOTP. A 503 says
             // nothing about the code, so it has to give AuthenticationFailed instead.
             t.answer("GET", "get/otpverify", Json{{"message", "Server down"}}, 503);
         },
         VerifyOTPForPasswordReset{u"u42@mail.in"_qs, u"1234"_qs},
         {"Authenticating", "AuthenticationFailed"}},
        {"password changed",
         [](auto& t) { t.answer("POST", "post/changepasswordwithotpv3", envelope(200, nullptr)); },
         ChangePassword{u"u42@mail.in"_qs, u"newpass"_qs, u"1234"_qs},
         {"Authenticating", "PasswordChanged"}},
        {"account disabled",
         [](auto& t) { t.answer("POST", "post/disableUserAccount", envelope(200, nullptr)); },
         DisableAccount{},
         {"Authenticating", "AccountDisabled"}},
        {"create account is not offered",
         [](auto&) {},
         CreateAccount{},
         {"Authenticating", "AuthenticationFailed"}},
        {"institute reset code sent",
         [](auto& t) { t.answer("GET", "get/checkemailforresetpasswordcoaching", envelope(200, nullptr)); },
         RequestOTPForBrevantoPasswordReset{u"u42@mail.in"_qs, u"org7"_qs},
         {"Authenticating", "BrevantoOTPSent"}},
        {"institute reset code accepted",
         [](auto& t) { t.answer("GET", "get/otpverifycoaching", envelope(200, nullptr)); },
         VerifyBrevantoPasswordResetOTP{u"u42@mail.in"_qs, u"1234"_qs, u"org7"_qs},
         {"Authenticating", "BrevantoOTPVerified"}},
        {"institute reset code answered 203",
         [](auto& t) { t.answer("GET", "get/otpverifycoaching", envelope(203, nullptr, "wrong"), 203); },
         VerifyBrevantoPasswordResetOTP{u"u42@mail.in"_qs, u"1234"_qs, u"org7"_qs},
         {"Authenticating", "InvalidOTP"}},
        {"institute password changed",
         [](auto& t) { t.answer("POST", "post/changepasswordwithotpv3coaching", envelope(200, nullptr)); },
         ChangePasswordForBrevanto{u"u42@mail.in"_qs, u"newpass"_qs, u"1234"_qs, u"org7"_qs},
         {"Authenticating", "PasswordChanged"}},
        {"nobody signed in", [](auto&) {}, IsUserLoggedIn{}, {"UserLoggedIn"}},
    };
    // Some rows answer the same path differently, such as check_user_exist with true and then
    // false, so a row's routes must be installed just before its event runs. Only state names are
    // compared: UserLoggedIn matches whatever its flag holds, and the flag has its own test below.
    for (const Case& c : cases) {
        c.routes(*this);
        EXPECT_EQ(states(c.event, c.states.size()), c.states) << c.name;
    }
}

TEST_F(AuthenticationBlocTest, PasswordSignInTrimsStoresRecordsAndRecomputesModes) {
    answer("POST", "post/userLogin", envelope(200, user()));
    // Left over from a guest session earlier in this process.
    FlavorConfig::instance().guestMode = FlavorConfig::instance().testMode = true;
    auto bloc = makeBloc();
    run(*bloc, LoginUser{u"  u42@mail.in "_qs, u" pass12  "_qs}, 2);

    // Blanks around both the address and the password are removed before sending: " pass12  "
    // arrives as "pass12". The two device fields are expected to be empty.
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("email"), "u42@mail.in");
    EXPECT_EQ(sent[0].param("password"), "pass12");
    EXPECT_EQ(sent[0].param("devicetoken"), "");
    EXPECT_EQ(sent[0].param("mydeviceid"), "");

    ASSERT_TRUE(std::holds_alternative<AuthenticationSuccess>(bloc->state()));
    EXPECT_EQ(std::get<AuthenticationSuccess>(bloc->state()).data.userid, "42");
    EXPECT_EQ(LocalRepo::getAuth(), "tok-42");
    EXPECT_EQ(LocalRepo::getUserData(), SignInData::fromJson(user()));
    // The login record is polled for, because its write may finish after AuthenticationSuccess has
    // been reported.
    EXPECT_TRUE(testing_support::waitUntil([&] { return node(u"userLogins/42"_qs) == nlohmann::json(""); }));
    // Both flags were set to true before the sign-in, so finding them false shows that signing in
    // works them out again.
    EXPECT_FALSE(FlavorConfig::instance().guestMode);
    EXPECT_FALSE(FlavorConfig::instance().testMode);
}

// The state machine, not the operation, points the app at the user's institute, and only once
// the whole answer is read.
TEST_F(AuthenticationBlocTest, MultiInstituteSignInSwitchesToTheInstituteBeforeItSucceeds) {
    // The institute's address arrives enciphered, so the test builds it as cipher text, colon and
    // IV with the app's own settings keys, the form Security::decrypt reads.
    const QString iv = QString::fromLatin1(Security::settingsKeys().signingIv.toBase64());
    const std::string api = (Security::encrypt(u"https://inst.example/api"_qs) + u':' + iv).toStdString();
    Json reply = envelope(200, user());
    // The institute's details stand beside the user data in the reply, not inside it.
    reply["app"] = {{"name", "Inst"},
                    {"api_url", api},
                    {"firebase_details", {{"databaseURL", "https://inst-db.example"}}}};
    answer("POST", "post/brevantoLogin", reply);
    auto bloc = makeBloc();
    run(*bloc, BrevantoLoginUser{u"u42@mail.in"_qs, u"pass12"_qs, u"org7"_qs}, 2);
    ASSERT_TRUE(std::holds_alternative<AuthenticationSuccess>(bloc->state()));
    EXPECT_EQ(server.requests().back().param("org_id"), "org7");
    // The deciphered address has no final slash, and neither has the database address; both must
    // gain one, since request paths are appended to the base.
    EXPECT_EQ(FlavorConfig::instance().baseUrl, u"https://inst.example/api/"_qs);
    EXPECT_EQ(FlavorConfig::instance().firebaseUrl, u"https://inst-db.example/"_qs);
    EXPECT_EQ(LocalRepo::getAuth(), "tok-42");

    // Without an institute nothing is switched and nothing stored.
    LocalRepo::clearData(true);
    // The first sign-in moved the app to the institute's address. Base and alias must point back
    // at the sandbox, or the second sign-in would never reach it.
    FlavorConfig::instance().baseUrl = FlavorConfig::instance().baseUrlAlias =
        QString::fromStdString(server.baseUrl());
    answer("POST", "post/brevantoLogin", envelope(200, user()));
    // The same bloc is used again, so a failure must also replace an earlier
    // AuthenticationSuccess.
    run(*bloc, BrevantoLoginUser{u"u42@mail.in"_qs, u"pass12"_qs, u"org7"_qs}, 2);
    EXPECT_TRUE(std::holds_alternative<AuthenticationFailed>(bloc->state()));
    // The base is still the sandbox's address, so a reply without an app block changes nothing.
    EXPECT_EQ(FlavorConfig::instance().baseUrl, QString::fromStdString(server.baseUrl()));
    EXPECT_FALSE(LocalRepo::getUserData());
}

TEST_F(AuthenticationBlocTest, FailedSignInReportsTheTextAndStoresNothing) {
    Json bad = user();
    // The string "1" is not accepted for this field, so reading the record fails although the
    // server answered 200. The failure text must name the field, and the partly valid record must
    // not be stored.
    bad["is_tester"] = "1";
    answer("POST", "post/userLogin", envelope(200, bad));
    auto bloc = makeBloc();
    run(*bloc, LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    ASSERT_TRUE(std::holds_alternative<AuthenticationFailed>(bloc->state()));
    EXPECT_TRUE(std::get<AuthenticationFailed>(bloc->state()).message.contains(u"is_tester"_qs));
    EXPECT_FALSE(LocalRepo::getUserData());
}

TEST_F(AuthenticationBlocTest, ResetStepsSendTheirFieldsAndCreateAccountSendsNothing) {
    answer("POST", "post/changepasswordwithotpv3", envelope(200, nullptr));
    states(ChangePassword{u"u42@mail.in"_qs, u"newpass"_qs, u"1234"_qs}, 2);
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("useremail"), "u42@mail.in");
    EXPECT_EQ(sent[0].param("otp"), "1234");
    EXPECT_EQ(sent[0].param("newpassword"), "newpass");

    // Forgets the password change above, so the empty list checked below speaks for CreateAccount
    // alone.
    server.clearRequests();
    EXPECT_EQ(states(CreateAccount{}, 2),
              (std::vector<std::string>{"Authenticating", "AuthenticationFailed"}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AuthenticationBlocTest, TransportFailureOfResetCodeKeepsItsOwnText) {
    answer("GET", "get/otpverify", Json{{"message", "Server down"}}, 503);
    auto bloc = makeBloc();
    run(*bloc, VerifyOTPForPasswordReset{u"u42@mail.in"_qs, u"1234"_qs}, 2);
    ASSERT_TRUE(std::holds_alternative<AuthenticationFailed>(bloc->state()));
    // The message of the 503 body has to reach the user as it is, not replaced by a text about a
    // wrong code.
    EXPECT_EQ(std::get<AuthenticationFailed>(bloc->state()).message, u"Server down"_qs);
}

TEST_F(AuthenticationBlocTest, IsUserLoggedInReadsTheStoredSession) {
    struct Case {
        std::optional<std::string> stored;
        bool loggedIn;
    };
    // The case without a stored value must come first, because the store is not cleared between
    // cases. A value of blanks counts as no session, not as a broken record.
    const Case cases[] = {
        {std::nullopt, false}, {"   ", false}, {SignInData::fromJson(user()).toJson().dump(), true}};
    for (const Case& c : cases) {
        if (c.stored)
            LocalRepo::sharedPreferences().setString(QString::fromLatin1(LocalRepoKeys::userData),
                                                     QString::fromStdString(*c.stored));
        auto bloc = makeBloc();
        run(*bloc, IsUserLoggedIn{}, 1);
        // Compares the whole state, including the loggedIn flag, which the table of events above
        // does not check.
        EXPECT_EQ(bloc->state(), AuthenticationState(UserLoggedIn{c.loggedIn})) << c.stored.value_or("none");
    }
}

// Logout: the cloud side ends first, then the store is cleared but for the notifications and,
// when the server says "0", the downloads; the welcome screen comes only after that.
TEST_F(AuthenticationBlocTest, LogoutKeepsNotificationsAndDownloadsAsConfigured) {
    struct Case {
        std::optional<std::string> removeDownloads;
        bool kept;
    };
    // Only the exact value "0" keeps the downloads. "1", an empty value and a missing
    // configuration all remove them.
    const Case cases[] = {{"0", true}, {"1", false}, {"", false}, {std::nullopt, false}};
    for (const Case& c : cases) {
        signedIn();
        // Without a value no configuration is written at all. That works for the last case because
        // each round removes its configuration at the end.
        if (c.removeDownloads) {
            ConfigurationModel config;
            config.basic.REMOVE_DOWNLOAD_ON_LOGOUT = *c.removeDownloads;
            LocalRepo::setConfiguration(config);
        }
        LocalRepo::setDownloadedPdfs(R"([{"id":"p1"}])");
        LocalRepo::setDownloadedVideos(R"([{"id":"v1"}])");
        PushNotification note;
        note.notificationId = "n1";
        note.notificationTitle = "Class at 5";
        note.body = "Today";
        LocalRepo::addNotification(note);
        // Logout has to turn the stored course slug into a topic to unsubscribe from, which is
        // checked further down.
        LocalRepo::setSlugs({"com.velmora-physics"}, LocalRepoKeys::myCoursesSlugsList);
        FlavorConfig::instance().guestMode = FlavorConfig::instance().testMode = true;
        FlavorConfig::instance().reviewAuthToken = u"review-token"_qs;
        FlavorConfig::instance().reviewAuthId = u"7"_qs;

        bool storeClearWhenWelcomeOpened = false;
        SessionLifecycle::setWelcomeScreen([&] {
            // The builder runs at the moment the welcome screen is opened, so reading the store
            // here records the order of the two steps. A check after logout could not tell which
            // came first.
            storeClearWhenWelcomeOpened = !LocalRepo::getUserData().has_value();
            return new QLabel(u"welcome"_qs);
        });
        platform::Navigator navigator;
        platform::Navigator::setGlobal(&navigator);
        auto* home = new QLabel(u"home"_qs);
        (void)navigator.push(home, u"Home"_qs);

        auto bloc = makeBloc();
        // Logout reports a single state, with no Authenticating before it.
        EXPECT_EQ(run(*bloc, LogoutUser{home}, 1), std::vector<std::string>{"UserLoggedOut"});
        const std::string label = c.removeDownloads.value_or("no configuration");
        EXPECT_TRUE(storeClearWhenWelcomeOpened) << label;
        // Only home was pushed before, so a depth of 1 after the welcome screen opened means it
        // took the place of home and the user cannot go back to it.
        EXPECT_EQ(navigator.depth(), 1) << label;
        EXPECT_FALSE(LocalRepo::getUserData()) << label;
        EXPECT_EQ(LocalRepo::getNotifications().size(), 1u) << label;
        EXPECT_EQ(LocalRepo::getDownloadedPdfs().has_value(), c.kept) << label;
        EXPECT_EQ(LocalRepo::getDownloadedVideos().has_value(), c.kept) << label;
        // Unsubscribing may still be under way when UserLoggedOut is reported, so the result is
        // polled.
        EXPECT_TRUE(testing_support::waitUntil([&] {
            return topics->unsubscribed.contains(u"com.velmora-physics"_qs);
        })) << label;
        const FlavorConfig& flavor = FlavorConfig::instance();
        EXPECT_FALSE(flavor.guestMode || flavor.testMode) << label;
        EXPECT_TRUE(flavor.reviewAuthToken.isEmpty() && flavor.reviewAuthId.isEmpty()) << label;
        // The navigator is a local of this loop round, and the builder captures a local by
        // reference. Both must be detached before the round ends, or later code would use dead
        // objects.
        platform::Navigator::setGlobal(nullptr);
        SessionLifecycle::setWelcomeScreen({});
        LocalRepo::remove(LocalRepoKeys::configuration);
        // The list would otherwise still hold the slug from this round, and the next round's check
        // would pass without any unsubscribing.
        topics->unsubscribed.clear();
    }
}

// A guest session runs in review mode, whose requests carry the review account's pair. After
// logout the next user's requests must carry their own.
TEST_F(AuthenticationBlocTest, GuestThenNormalSignInSendsTheUsersOwnAuthorization) {
    // The guest has id 900 and the later user 42, so a header left over from the guest can be told
    // apart.
    signedIn(user("900", "Guest"));
    LocalRepo::enableGuestMode();
    FlavorConfig::instance().guestMode = true;
    FlavorConfig::instance().reviewAuthToken = u"review-token"_qs;
    FlavorConfig::instance().reviewAuthId = u"7"_qs;
    SessionLifecycle::setWelcomeScreen([] { return new QLabel(u"welcome"_qs); });

    auto bloc = makeBloc();
    // No widget is given here, and logout must still clear the review account's pair.
    run(*bloc, LogoutUser{nullptr}, 1);
    answer("POST", "post/userLogin", envelope(200, user()));
    run(*bloc, LoginUser{u"u42@mail.in"_qs, u"pass12"_qs}, 2);
    ASSERT_TRUE(std::holds_alternative<AuthenticationSuccess>(bloc->state()));

    answer("GET", "get/check_user_exist", envelope(200, true));
    // Drops the sign-in request, so the headers read below belong to a request sent after the
    // user's token was stored.
    server.clearRequests();
    run(*bloc, CheckExistingUser{u"x"_qs}, 2);
    const auto sent = server.requests();
    ASSERT_FALSE(sent.empty());
    auto header = [&](const std::string& name) -> std::string {
        for (const auto& [key, value] : sent.back().headers)
            if (key == name) return value;
        // A marker instead of an empty string makes a missing header visible in the failure
        // message.
        return "<absent>";
    };
    EXPECT_EQ(header("Authorization"), "tok-42");
    EXPECT_EQ(header("User-ID"), "42");
    EXPECT_FALSE(FlavorConfig::instance().guestMode);
    SessionLifecycle::setWelcomeScreen({});
}

// Requests in flight when the session expires all come back 401; the session ends once, with one
// message and one welcome screen.
TEST_F(AuthenticationBlocTest, BurstOf401AnswersLogsOutOnce) {
    signedIn();
    // The delay of 30 ms keeps the answers back while the other requests go out, so the 401s
    // arrive for calls that are already in flight.
    server.addRoute("GET", "get/check_user_exist", [](const sandbox::RecordedRequest&) {
        auto response = sandbox::SandboxResponse::json(envelope(401, nullptr, "Unauthorized"), 401);
        response.delay = std::chrono::milliseconds(30);
        return response;
    });
    int welcomes = 0;
    SessionLifecycle::setWelcomeScreen([&] {
        ++welcomes;
        return new QLabel(u"welcome"_qs);
    });
    platform::Navigator navigator;
    platform::Navigator::setGlobal(&navigator);
    (void)navigator.push(new QLabel(u"home"_qs), u"Home"_qs);

    auto bloc = makeBloc();
    int expiries = 0;
    // The client calls this once per 401, so the bloc receives twenty events. Ending the session
    // just once is left to the code behind the bloc.
    client.setSessionExpired([&] {
        ++expiries;
        bloc->add(SessionExpired{});
    });
    int finished = 0;
    // Twenty different requests: identical ones would join a single call.
    for (int i = 0; i < 20; ++i) {
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // keeps its parameters but not the lambda object, which is gone after this statement. The
        // two references stay valid since the test waits for all twenty calls.
        platform::fireAndForget(
            [](NetworkHelper& n, int& done, QString user) -> QCoro::Task<> {
                // The 401 is expected to throw. It is caught so that the counter goes up either
                // way; otherwise finished would never reach 20 and the wait below would time out.
                try {
                    co_await n.checkExistingUser(user);
                } catch (...) {
                }
                ++done;
            }(network, finished, u"x%1"_qs.arg(i)),
            u"burst"_qs);
    }
    ASSERT_TRUE(testing_support::waitUntil([&] { return finished == 20; }));
    // Gives events still queued time to be handled, so that a second welcome screen would show up
    // in the count.
    testing_support::spin(std::chrono::milliseconds(100));
    // Twenty expiries against one welcome screen shows that the repeats did reach the handler and
    // were dropped later.
    EXPECT_EQ(expiries, 20);
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(bloc->state(), AuthenticationState(SessionExpiredState{}));
    EXPECT_FALSE(LocalRepo::getUserData());

    // A new session can expire again.
    signedIn(user("43"));
    // Uses the same bloc again, so whatever holds back repeats must let go once a new user is
    // signed in.
    bloc->add(SessionExpired{});
    EXPECT_TRUE(testing_support::waitUntil([&] { return welcomes == 2; }));
    // The builder refers to the local counter, so it has to be removed before the test returns.
    SessionLifecycle::setWelcomeScreen({});
}

// No welcome screen builder is installed here, so expiry has nothing to open. It must still report
// its state, clear the stored user and reset guest mode.
TEST_F(AuthenticationBlocTest, ExpiryWithoutAScreenClearsTheSessionOnly) {
    signedIn();
    FlavorConfig::instance().guestMode = true;
    auto bloc = makeBloc();
    EXPECT_EQ(run(*bloc, SessionExpired{}, 1), std::vector<std::string>{"SessionExpiredState"});
    EXPECT_FALSE(LocalRepo::getUserData());
    EXPECT_FALSE(FlavorConfig::instance().guestMode);
}

}  // namespace
