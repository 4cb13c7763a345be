/*
 * Sends events to the one-time-password bloc while a scripted server answers, then checks the
 * states it passes through and what it leaves in local storage, the database and the flavor
 * configuration. A test first registers the answer for a route, then hands an event to run
 * together with the number of states to collect. Storage, configuration and cloud services outlive
 * a bloc, so a new bloc alone does not give a fresh start: what one round stores is still there in
 * the next unless the test clears it.
 */
#include <functional>

#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/session/session_lifecycle.h"
#include "app/api/security.h"
#include "app/models/brevanto_data.h"
#include "app/storage/local_repo_keys.h"
#include "platform/cloud/database_error.h"
#include "tests/app/support/sign_in_fixture.h"

using namespace app;
using signin_test::Json;

namespace {

// A database whose writes fail, as when the connection drops.
class RefusingDatabase : public platform::InMemoryDatabase {
public:
    using InMemoryDatabase::InMemoryDatabase;
    // Runs as a coroutine, so the exception is kept in the task and thrown again where the write
    // is awaited, not at the call itself.
    QCoro::Task<> write(platform::DatabasePath::Keys, nlohmann::json) override {
        throw platform::DatabaseError(u"disconnected"_qs, u"The write was refused"_qs);
        // Never reached, but without it the function would not be a coroutine and would throw
        // straight out of the call.
        co_return;
    }
};

class OtpAuthenticationBlocTest : public signin_test::SignInTest {
public:
    // Builds a new bloc for each call, so no bloc state passes from one case to the next.
    std::vector<std::string> states(OtpAuthenticationEvent event, std::size_t count) {
        auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
        return run(*bloc, std::move(event), count);
    }
    // The status is Json rather than int because its type matters: 200 and "200" lead to different
    // states when a code is verified. The user sits beside data, not inside it.
    static Json otpAnswer(Json status, const Json& user) {
        return Json{{"status", std::move(status)}, {"message", "ok"}, {"data", nullptr}, {"user", user}};
    }
    // The parameter hides the fixture's method of the same name, hence this->. VerifyOtp and
    // VerifyOtpForBrevanto both use this route.
    void verifyAnswers(const Json& answer) { this->answer("GET", "get/otpverify", answer); }
};

TEST_F(OtpAuthenticationBlocTest, EachEventGoesThroughItsStates) {
    using Routes = std::function<void(OtpAuthenticationBlocTest&)>;
    struct Case {
        const char* name;
        // Called just before the event is sent, so several cases can give the same route different
        // answers.
        Routes routes;
        OtpAuthenticationEvent event;
        // Its size is also the count passed to run. ResendOtpVia and OTPInvalid list one state
        // because they reach their result without OtpAuthLoading first.
        std::vector<std::string> states;
    };
    // The name decides between ValidOtp and IncompleteUser: spaces around it and letter case are
    // ignored, so "  uSeR " counts as the placeholder "User", and " " counts as no name.
    const std::vector<Case> cases = {
        {"code sent",
         [](auto& t) { t.answer("GET", "get/sendotp", envelope(200, nullptr)); },
         RequestOtp{u"9000000042"_qs},
         {"OtpAuthLoading", "OtpSent"}},
        {"code not sent",
         [](auto& t) { t.answer("GET", "get/sendotp", envelope(500, nullptr), 500); },
         RequestOtp{u"9000000042"_qs},
         {"OtpAuthLoading", "OtpAuthenticationError"}},
        {"complete user",
         [](auto& t) { t.verifyAnswers(otpAnswer(200, user())); },
         VerifyOtp{u"9000000042"_qs, u"1234"_qs, true},
         {"OtpAuthLoading", "ValidOtp"}},
        {"status as text is a refusal",
         [](auto& t) { t.verifyAnswers(otpAnswer("200", user())); },
         VerifyOtp{u"9000000042"_qs, u"1234"_qs, true},
         {"OtpAuthLoading", "InvalidOtp"}},
        {"user named User",
         [](auto& t) { t.verifyAnswers(otpAnswer(200, user("42", "  uSeR "))); },
         VerifyOtp{u"9000000042"_qs, u"1234"_qs, false},
         {"OtpAuthLoading", "IncompleteUser"}},
        {"user without a name",
         [](auto& t) { t.verifyAnswers(otpAnswer(200, user("42", " "))); },
         VerifyOtp{u"9000000042"_qs, u"1234"_qs, false},
         {"OtpAuthLoading", "IncompleteUser"}},
        {"answer without a user",
         [](auto& t) {
             // Written out by hand because otpAnswer always adds a user key. A 200 without a user
             // ends in an error, not in InvalidOtp.
             t.verifyAnswers(Json{{"status", 200}, {"message", "ok"}});
         },
         VerifyOtp{u"9000000042"_qs, u"1234"_qs, true},
         {"OtpAuthLoading", "OtpAuthenticationError"}},
        {"resent",
         [](auto& t) { t.answer("POST", "post/resend_otp_with_call", envelope(200, nullptr, "Sent again")); },
         ResendOtpVia{u"text"_qs, u"9000000042"_qs},
         {"OtpResent"}},
        {"marked invalid", [](auto&) {}, OTPInvalid{}, {"InvalidOtp"}},
        {"institute code sent",
         [](auto& t) { t.answer("GET", "get/sendotp", envelope(200, nullptr)); },
         RequestOtpForBrevanto{u"9000000042"_qs, u"org7"_qs},
         {"OtpAuthLoading", "OtpSent"}},
        {"institute user",
         [](auto& t) { t.verifyAnswers(otpAnswer(200, user())); },
         VerifyOtpForBrevanto{u"u42@mail.in"_qs, u"1234"_qs, u"org7"_qs},
         {"OtpAuthLoading", "ValidOtp"}},
        {"institute code refused",
         [](auto& t) { t.verifyAnswers(otpAnswer("200", user())); },
         VerifyOtpForBrevanto{u"u42@mail.in"_qs, u"1234"_qs, u"org7"_qs},
         {"OtpAuthLoading", "InvalidOtp"}},
    };
    for (const Case& c : cases) {
        c.routes(*this);
        EXPECT_EQ(states(c.event, c.states.size()), c.states) << c.name;
        // Cases that sign in leave a user and credentials behind; the next case must not find
        // them.
        LocalRepo::clearData(true);
    }
}

// Follows one successful sign-in to its three results: a single request, the stored user and the
// login record in the database.
TEST_F(OtpAuthenticationBlocTest, CompleteUserIsStoredWithItsLoginRecord) {
    verifyAnswers(otpAnswer(200, user()));
    auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
    run(*bloc, VerifyOtp{u"9000000042"_qs, u"1234"_qs, false}, 2);
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole list fixes the order and the absence of further parameters too. The
    // phone number travels as useremail, and with the event's flag false auth_type is sign_up.
    const std::vector<std::pair<std::string, std::string>> query = {
        {"useremail", "9000000042"}, {"otp", "1234"}, {"device_id", ""}, {"auth_type", "sign_up"}};
    EXPECT_EQ(sent[0].query, query);
    ASSERT_TRUE(std::holds_alternative<ValidOtp>(bloc->state()));
    const auto stored = LocalRepo::getUserData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->photo, "");
    // The record is an empty string under the user's id, here 42.
    EXPECT_EQ(node(u"userLogins/42"_qs), nlohmann::json(""));
}

// Sign-in with the placeholder name takes two steps. After the code is verified, the token, the
// incomplete user and the login record exist but no full user does; registration then fills in the
// user.
TEST_F(OtpAuthenticationBlocTest, IncompleteUserKeepsOnlyTheCredentialsUntilRegistration) {
    verifyAnswers(otpAnswer(200, user("42", "User")));
    auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
    run(*bloc, VerifyOtp{u"9000000042"_qs, u"1234"_qs, false}, 2);
    EXPECT_FALSE(LocalRepo::getUserData());
    EXPECT_EQ(LocalRepo::getAuth(), "tok-42");
    EXPECT_TRUE(LocalRepo::getIncompleteUserData());
    EXPECT_EQ(node(u"userLogins/42"_qs), nlohmann::json(""));

    answer("POST", "post/update_profile", envelope(200, nullptr));
    Json form = {{"name", "Asha Rao"}, {"email", "asha@mail.in"}, {"state", "Goa"}, {"info_1", "x"}};
    // The same bloc goes on from IncompleteUser, and the form adds to what the first step stored.
    run(*bloc, RegisterUserThroughOtp{form}, 2);
    EXPECT_EQ(bloc->state(), OtpAuthenticationState(UserRegistered{}));
    const auto stored = LocalRepo::getUserData();
    ASSERT_TRUE(stored);
    // The update answer carries no data, so these values come from the form that was sent.
    EXPECT_EQ(stored->name, "Asha Rao");
    EXPECT_EQ(stored->email, "asha@mail.in");
    EXPECT_EQ(stored->state, "Goa");
    EXPECT_EQ(server.requests().back().param("info_1"), "x");

    // The server took the form, but without an e-mail the session cannot be completed.
    form.erase("email");
    run(*bloc, RegisterUserThroughOtp{form}, 2);
    EXPECT_TRUE(std::holds_alternative<OtpAuthenticationError>(bloc->state()));
}

// A sign-in whose login record cannot be written must not leave half a session: user, incomplete
// user and token all have to be gone afterwards.
TEST_F(OtpAuthenticationBlocTest, FailedLoginRecordTakesTheStoredSessionBack) {
    // Put in place before any sign-in, over the fixture's own store, so the first login record
    // already fails.
    CloudServices::instance().setDatabase(std::make_unique<RefusingDatabase>(store));
    // "Asha" takes the path of a complete user and "User" that of an incomplete one; both write
    // the record and both must undo their storage.
    for (const char* name : {"Asha", "User"}) {
        verifyAnswers(otpAnswer(200, user("42", name)));
        auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
        run(*bloc, VerifyOtp{u"9000000042"_qs, u"1234"_qs, true}, 2);
        ASSERT_TRUE(std::holds_alternative<OtpAuthenticationError>(bloc->state())) << name;
        // The text of the database error reaches the state unchanged.
        EXPECT_EQ(std::get<OtpAuthenticationError>(bloc->state()).message, "The write was refused") << name;
        EXPECT_FALSE(LocalRepo::getUserData()) << name;
        EXPECT_FALSE(LocalRepo::getIncompleteUserData()) << name;
        EXPECT_EQ(LocalRepo::getAuth(), "") << name;
    }
}

TEST_F(OtpAuthenticationBlocTest, CancelAfterSentReturnsToInitial) {
    answer("GET", "get/sendotp", envelope(200, nullptr));
    auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
    run(*bloc, RequestOtp{u"9000000042"_qs}, 2);
    // Sent to the bloc that is already in OtpSent; the return takes one state, with no loading
    // before it.
    EXPECT_EQ(run(*bloc, CancelOtpVerification{}, 1), std::vector<std::string>{"OtpAuthenticationInitial"});
}

TEST_F(OtpAuthenticationBlocTest, ProfileUpdateCodeStatusAndInvalidText) {
    struct Case {
        Json answer;
        // The HTTP code is separate from the status in the body: the last two cases answer 203
        // while the body says 401 or 500.
        int http;
        OtpAuthenticationState state;
    };
    // Unlike sign-in, this check takes 200 and "200" alike, while 201 means a wrong code. A
    // message containing "invalid otp" in any letter case is replaced by the fixed text "Invalid
    // OTP"; "Try later" is passed on as it is.
    const Case cases[] = {
        {Json{{"status", 200}, {"message", "ok"}}, 200, OTPAuthenticated{}},
        {Json{{"status", "200"}, {"message", "ok"}}, 200, OTPAuthenticated{}},
        {Json{{"status", 201}, {"message", "ok"}}, 200, InvalidOtp{}},
        {Json{{"status", 401}, {"message", "Sorry: INVALID OTP entered"}}, 203,
         OtpAuthenticationError{"Invalid OTP"}},
        {Json{{"status", 500}, {"message", "Try later"}}, 203, OtpAuthenticationError{"Try later"}},
    };
    // The change of profile needs a signed-in user, whose token is sent as devicetoken.
    LocalRepo::setUserData(SignInData::fromJson(user()));
    for (const Case& c : cases) {
        answer("GET", "get/otpverifywithoutuser", c.answer, c.http);
        // Makes sure that the request examined below belongs to this round.
        server.clearRequests();
        auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
        run(*bloc, VerifyOtpForProfileUpdate{u"1234"_qs, u"9000000099"_qs}, 2);
        EXPECT_EQ(bloc->state(), c.state) << c.answer.dump();
        ASSERT_FALSE(server.requests().empty());
        EXPECT_EQ(server.requests().back().param("devicetoken"), "tok-42");
    }
    LocalRepo::clearData(true);
    auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
    run(*bloc, VerifyOtpForProfileUpdate{u"1234"_qs, u"9000000099"_qs}, 2);
    EXPECT_TRUE(std::holds_alternative<OtpAuthenticationError>(bloc->state()));
}

// The multi-institute answer points the API and the database at the user's institute.
TEST_F(OtpAuthenticationBlocTest, InstituteAnswerSwitchesTheBases) {
    const QString iv = QString::fromLatin1(Security::settingsKeys().signingIv.toBase64());
    // Builds api_url in the form the bloc expects: the encrypted text, a colon, then the IV in
    // Base64. The database address is sent as plain text.
    auto field = [&](const QString& text) { return (Security::encrypt(text) + u':' + iv).toStdString(); };
    struct Case {
        QString api;
        Json database;
        QString expectedBase;  // empty: refused, nothing switched
        QString expectedDatabase;
    };
    // Read before the loop, since accepted answers overwrite both values.
    const QString before = FlavorConfig::instance().baseUrl;
    const QString beforeDatabase = FlavorConfig::instance().firebaseUrl;
    // One http address is enough to refuse both. Accepted addresses end in exactly one slash:
    // "/api" becomes "/api/", and "/api/" stays. The refusals must come first, because they expect
    // an untouched database address and no stored user, which the loop does not restore.
    const Case cases[] = {
        {u"http://inst.example/api"_qs, "https://inst-db.example", QString(), QString()},
        {u"https://inst.example/api"_qs, "http://inst-db.example", QString(), QString()},
        {u"https://inst.example/api"_qs, "https://inst-db.example", u"https://inst.example/api/"_qs,
         u"https://inst-db.example/"_qs},
        {u"https://inst.example/api/"_qs, "https://inst-db.example/", u"https://inst.example/api/"_qs,
         u"https://inst-db.example/"_qs},
    };
    for (const Case& c : cases) {
        // Only these two are put back for each round; the database address keeps its last value.
        FlavorConfig::instance().baseUrl = FlavorConfig::instance().baseUrlAlias = before;
        const Json app = {{"name", "Inst"},
                          {"picture", nullptr},
                          {"api_url", field(c.api)},
                          {"availableCoursesType", "1"},
                          {"firebase_details", Json{{"databaseURL", c.database}}}};
        Json reply = otpAnswer(200, user());
        reply["app"] = app;
        verifyAnswers(reply);
        auto bloc = std::make_shared<OtpAuthenticationBloc>(network);
        run(*bloc, VerifyOtpForBrevanto{u"u42@mail.in"_qs, u"1234"_qs, u"org7"_qs}, 2);
        EXPECT_EQ(server.requests().back().param("org_id"), "org7");
        const FlavorConfig& flavor = FlavorConfig::instance();
        if (c.expectedBase.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<OtpAuthenticationError>(bloc->state())) << c.api.toStdString();
            EXPECT_EQ(flavor.baseUrl, before);
            EXPECT_EQ(flavor.firebaseUrl, beforeDatabase);
            EXPECT_EQ(CloudServices::instance().options().databaseUrl, QUrl());
            EXPECT_FALSE(LocalRepo::getUserData());
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ValidOtp>(bloc->state())) << c.api.toStdString();
        EXPECT_EQ(flavor.baseUrl, c.expectedBase);
        EXPECT_EQ(flavor.baseUrlAlias, c.expectedBase);
        EXPECT_EQ(flavor.alternateBaseUrl, c.expectedBase);
        EXPECT_EQ(flavor.firebaseUrl, c.expectedDatabase);
        // The cloud side follows: its next database client talks to the institute's database.
        EXPECT_EQ(CloudServices::instance().options().databaseUrl, QUrl(c.expectedDatabase));
        // Both sides are compared as models, so the layout of the stored JSON does not matter. A
        // missing entry becomes empty text, which the parser rejects, so the test fails then too.
        EXPECT_EQ(BrevantoData::fromJson(
                      Json::parse(LocalRepo::sharedPreferences()
                                      .getString(QString::fromLatin1(LocalRepoKeys::brevantoData))
                                      .value_or(QString())
                                      .toStdString())),
                  BrevantoData::fromJson(app));
    }
}

}  // namespace
