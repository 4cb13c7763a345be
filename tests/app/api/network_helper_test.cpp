/*
 * Runs the typed calls of NetworkHelper against a sandbox server and checks what goes out, what is
 * read from the answer and how a call fails. Two tables of rows feed one loop, which registers a
 * row's answer, makes the call, compares result and recorded request as text, and repeats the call
 * with a deviating answer where the row has one. Failures are compared as text too, with the
 * exception's type in front. The other tests change fields of env or the answers first, to cover
 * timeouts, review mode, institute sign-in, extra headers, the home base and joined calls. A route
 * has to be registered before the call that needs it, and registering the same method and path
 * again replaces the earlier answer.
 */
#include "app/api/network_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/bad_request_exception.h"
#include "app/api/brevanto_sign_in.h"
#include "app/api/custom_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/security.h"
#include "platform/bloc/fire_and_forget.h"
#include "app/models/json_list.h"
#include "app/models/json_read_error.h"
#include "app/config/configuration_model.h"
#include "app/models/counselling_response_model.h"
#include "app/models/custom_response_model.h"
#include "app/models/faq_response.h"
#include "app/models/job_aler_list.h"
#include "app/models/otp_sign_in_response_model.h"
#include "app/models/payment_status_response_model.h"
#include "app/models/search_response_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/update_response.h"
#include "app/models/user_profile.h"
#include "app/models/add_doubt_comment_data.h"
#include "app/models/app_category_data.h"
#include "app/models/blog_data.h"
#include "app/models/doubt_data.h"
#include "app/models/doubt_exam_data.h"
#include "app/models/doubt_teacher_data.h"
#include "app/models/doubtnut_question_data.h"
#include "app/models/feed_data.h"
#include "app/models/quick_link_data.h"
#include "app/models/remote_firebase_data.h"
#include "app/models/slider_data.h"
#include "app/models/telegram_data.h"
#include "app/models/testimonial_data.h"
#include "app/models/user_walk_data.h"
#include "app/models/social_link_model.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using testing_support::await;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// GoogleTest builds a new fixture object for every test, so a helper never carries over from one
// test to the next. The server, client and env used below come from ApiTest.
class NetworkHelperTest : public ApiTest {
protected:
    // Built before the test body runs, so the tests change env while the helper already exists and
    // rely on the new values counting for the next call.
    NetworkHelper helper{client};

    // The failure's kind and text, or "no failure".
    template <typename T>
    std::string failureOf(QCoro::Task<T>&& task) {
        // Awaits the task to its end and turns the outcome into text. The type name in front lets
        // one string comparison check both the type and the message. An exception of a type not
        // caught here leaves this method and makes the test fail, so a new failure type needs its
        // own branch.
        try {
            await(std::move(task));
            // The value of the task is dropped here. Tests that need the result await the call
            // directly or store the result inside the task they pass in.
            return "no failure";
        } catch (const FetchDataException& e) {
            return "FetchDataException: " + e.text().toStdString();
        } catch (const BadRequestException& e) {
            // The prefix ends in one blank. Expected strings with two blanks after the colon
            // therefore show that the exception's own text starts with a blank, while
            // "BadRequestException: " alone stands for an empty text.
            return "BadRequestException: " + e.text().toStdString();
        } catch (const CustomException& e) {
            return "CustomException: " + e.text().toStdString();
        } catch (const CustomNetworkException& e) {
            return "CustomNetworkException: " + e.text().toStdString();
        } catch (const JsonReadError& e) {
            return std::string("JsonReadError: ") + e.what();
        }
    }
};

// An operation made up for the tests and passed straight to exchange(), so that the shared failure
// handling is checked apart from what a particular method adds to it.
constexpr ApiOperation probe{"probe", RequestType::GET, "get/probe"};

// One answer of the server and the text failureOf() must give for it.
struct ErrorCase {
    const char* name;
    SandboxResponse answer;
    // Holds "no failure" where the answer must be accepted, since that is what failureOf() returns
    // for a task that ends normally.
    const char* failure;
};

TEST_F(NetworkHelperTest, FailuresOfTheCommonPatternCarryTheirTexts) {
    // The rows show which text wins. 429, 403 and 401 keep a fixed text although the JSON carries
    // a message, while a 500 with a JSON message passes that message on. A 500 with HTML gives the
    // status text, and so does a 404 whose message is the number 5. A null message or an empty
    // body ends in "Some error occured". 201 is refused as well, so of the codes listed here 200
    // alone passes.
    const std::vector<ErrorCase> cases{
        {"429", SandboxResponse::json({{"message", "slow down"}}, 429),
         "FetchDataException: Too many requests! Please try again after sometime."},
        {"403 with a JSON message", SandboxResponse::json({{"message", "you may not"}}, 403),
         "FetchDataException: Access forbidden"},
        {"500 with HTML", SandboxResponse::text("<html>boom</html>", "text/html", 500),
         "FetchDataException: Internal Server Error"},
        {"500 with a JSON message", SandboxResponse::json({{"message", "database down"}}, 500),
         "FetchDataException: database down"},
        {"400 with a null message", SandboxResponse::json({{"message", nullptr}}, 400),
         "FetchDataException: Some error occured"},
        {"404 with a number as message", SandboxResponse::json({{"message", 5}}, 404),
         "FetchDataException: Not Found"},
        {"500 without a body", SandboxResponse::text("", "text/plain", 500),
         "FetchDataException: Some error occured"},
        {"201", SandboxResponse::envelope(201, "made", nullptr), "BadRequestException:  Created"},
        {"401", SandboxResponse::json({{"message", "who"}}, 401),
         "BadRequestException:  Unauthorized - Session expired"},
        {"200", SandboxResponse::envelope(200, "fine", nullptr), "no failure"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failed expectation, which would otherwise point to the same
        // line for all rows.
        SCOPED_TRACE(c.name);
        // The path stays the same through the loop, so each row relies on its answer replacing the
        // one before.
        server.addRoute("GET", "get/probe", c.answer);
        EXPECT_EQ(failureOf(helper.exchange(probe)), c.failure);
    }
}

TEST_F(NetworkHelperTest, NoAnswerAndAStalledAnswerFailAsSomeErrorOccured) {
    // The answer itself is a good one, so nothing but the timeout can make this call fail. If the
    // timeout were ignored, the result would be "no failure" after three seconds.
    auto slow = SandboxResponse::envelope(200, "late", nullptr);
    slow.delay = std::chrono::milliseconds(3000);
    server.addRoute("GET", "get/probe", slow);
    // 200 ms against a delay of 3000 ms leaves a wide gap, so a slow machine does not change the
    // outcome and the test need not wait for the whole delay.
    env->timeoutMs = 200;
    EXPECT_EQ(failureOf(helper.exchange(probe)), "FetchDataException: Some error occured");

    // A refused connection must end in the same text as a stalled answer, so callers see no
    // difference between the two.
    env->base = u"http://127.0.0.1:1/"_qs;  // nothing listens there
    EXPECT_EQ(failureOf(helper.exchange(probe)), "FetchDataException: Some error occured");
}

// One operation: how it is called, what goes out, what answers, what comes back.
struct OperationCase {
    const char* name;
    // Takes the JSON by value, so the coroutine owns its argument while it is suspended and the
    // loop can use the same input for a second call. The helper is taken by reference and has to
    // outlive the task.
    std::function<QCoro::Task<std::string>(NetworkHelper&, Json)> call;
    const char* method;
    const char* path;
    // Says which part of the recorded request is compared with params. With none, nothing is
    // collected, so params must be empty.
    enum Where { query, form, json, none } where;
    // Compared as a list, so order and repeated names count. Json is an ordered type, and an input
    // built from these pairs keeps their order.
    Pairs params;  // sent as these fields (query or form), or as {"body", JSON text}
    Json reply;    // the 200 body
    // The text that the matching shown() overload makes of the value, or "done" for an operation
    // that yields nothing.
    std::string result;
    // Where a row deviates: the answer that is not 200 and what it makes of the operation.
    std::optional<SandboxResponse> other = std::nullopt;
    // Compared with the text from failureOf(). "no failure" is a valid entry for a deviating
    // answer that the operation must accept, such as 203 for brevantoResetPasswordVerifyOtp. It is
    // not looked at when other is empty.
    std::string otherFailure = {};
    // Null makes the loop build an object from params. A row with a JSON body has to set this if
    // its call reads the argument, because params then holds one pair named "body" and not the
    // real fields. cancelOrder can leave it null, since its call ignores the argument.
    Json input = nullptr;  // the operation's argument when it is not `params` as an object
};

// The shown() overloads turn each result type into text, so that one table can hold operations
// with different return types. A new return type needs an overload here before CALL can be used
// with it.
std::string shown(const CustomResponseModel& r) { return r.toJson().dump(); }
std::string shown(const UpdateResponse& r) { return r.toJson().dump(); }
std::string shown(const QString& text) { return text.toStdString(); }
// A pointer converts to bool before it converts to a class type, so an operation yielding const
// char* would land here and show "true". Such a type would need an overload of its own.
std::string shown(bool flag) { return flag ? "true" : "false"; }
// Shows the status code alone, so rows for operations that return an HttpAnswer say nothing about
// its body.
std::string shown(const HttpAnswer& answer) { return std::to_string(answer.statusCode); }
std::string shown(const Json& value) { return value.dump(); }
// Joins two fields, so kSession reads as "900/rtok". The other session fields are not compared.
std::string shown(const SignInData& session) { return session.userid + "/" + session.token; }
std::string shown(const OtpSignInResponseModel& reply) { return reply.statusIs200() ? "valid" : "invalid"; }
// Shows two fields, which is enough to tell that the first record of the list was read. The
// remaining profile fields have to be readable but are not compared.
std::string shown(const UserProfile& profile) { return profile.id + "/" + profile.name; }
template <typename T>
std::string shown(const std::vector<T>& records) {
    // Writes the records back as a JSON list. Rows therefore check reading and writing together,
    // including defaults for absent fields and the form in which dates go back.
    return json::listToJson(records).dump();
}
std::string shown(const JobAlerList& list) { return list.toJson().dump(); }
std::string shown(const CounsellingResponseModel& list) { return list.toJson().dump(); }
std::string shown(const SearchResponseModel& reply) { return reply.toJson().dump(); }
std::string shown(const FaqResponse& reply) { return reply.toJson().dump(); }
std::string shown(const PaymentStatusResponseModel& reply) { return reply.toJson().dump(); }
// Not a template, so overload resolution prefers it to the vector template above for a list of
// strings, which are dumped directly and not as records.
std::string shown(const std::vector<std::string>& ids) { return Json(ids).dump(); }

// The session the sign-in answers hand out. Its id 900 and token differ from the values that tests
// put into env, which lets the review test tell whose credentials a request carried.
const Json kSession = Json::parse(R"({"userid":"900","token":"rtok","email":"r@x.y","phone":"1","name":"R",
    "username":"r","app_category":"1","is_tester":false})");
// A full profile record with null for state and aadhar_image, so reading it also checks that these
// two may be null.
const Json kProfile = Json::parse(R"({"id":"5","name":"Asha","email":"a@b.c","phone":"9","password":"p",
    "username":"asha","photo":"","state":null,"district":"d","info_1":"","info_2":"","info_3":"","info_4":"",
    "info_5":"","refer_credits":"0","datetime":"2026-01-01 10:00:00","aadhar_image":null,"aadhar_status":"0",
    "is_blank":false,"refer_code":"X1"})");

// A call whose result is shown; the argument is the row's input.
#define CALL(expr)                                                              \
    [](NetworkHelper& h, [[maybe_unused]] Json p) -> QCoro::Task<std::string> { \
        co_return shown(co_await h.expr);                                       \
    }
// For operations without a result. Reaching the co_return proves that the call did not throw, and
// "done" gives the table something to compare.
#define CALL_VOID(expr)                                        \
    [](NetworkHelper& h, Json p) -> QCoro::Task<std::string> { \
        co_await h.expr;                                       \
        co_return std::string("done");                         \
    }

const Json kEnvelope = {{"status", 200}, {"message", "done"}, {"data", {{"id", "5"}}}};
// Must equal the dump of kEnvelope to the letter. The key order is that of the initializer,
// because the JSON type keeps insertion order.
const std::string kEnvelopeShown = R"({"status":200,"message":"done","data":{"id":"5"}})";

// Rows for sign-in, profile, one-time codes, passwords, orders and single doubts, among others.
// Several rows may share a path, as the login rows do, because the loop registers the answer anew
// for each.
std::vector<OperationCase> operationCases() {
    using W = OperationCase::Where;
    // A 202 whose message "queued" differs from the status text "Accepted". The expected failure
    // thus shows where an operation takes its text from: "Accepted" from the status, "queued" from
    // the body's message, the whole JSON from the raw body, or nothing at all.
    const SandboxResponse created = SandboxResponse::envelope(202, "queued", nullptr);
    // For operations that use the whole body as their message. The text must match the envelope's
    // JSON exactly, with its key order and the null data.
    const std::string queuedBody = R"(BadRequestException:  {"status":202,"message":"queued","data":null})";
    // Nested two levels deep, so the row shows that the structure reaches the body unchanged. Its
    // dump is the expected body and the value itself is the argument.
    const Json notification = {{"message", {{"topic", "t"}, {"data", {{"a", "1"}}}}}};
    // The empty devicetoken and mydeviceid are expected in the request, so a change that drops
    // empty fields would break the login rows.
    const Pairs loginFields{{"email", "a@b.c"}, {"password", "pw"}, {"devicetoken", ""}, {"mydeviceid", ""}};
    const Json signedIn = {{"status", 200}, {"message", "Login successful"}, {"data", kSession}};
    // A row first gives the 200 answer and its result, then optionally a deviating answer and its
    // failure. For getUserProfile, a list with one profile gives "5/…" and the name, a 202 gives
    // "BadRequestException:  Accepted", and a 200 with an empty list is a read error and not an
    // empty profile. deleteDoubt differs from addDoubt in that a 201 does not make it throw. Rows
    // without a deviating answer check the good case alone.
    return {
        {"userLogin", CALL(userLogin(std::move(p))), "POST", "post/userLogin", W::form, loginFields, signedIn,
         "900/rtok", created, "CustomException: queued"},
        {"userLogin answered without data", CALL(userLogin(std::move(p))), "POST", "post/userLogin", W::form,
         loginFields, signedIn, "900/rtok",
         SandboxResponse::json({{"status", 200}, {"message", "no user"}, {"data", nullptr}}),
         "JsonReadError: type error: \"data\" must be an object, but it is missing"},
        {"reviewUserLogin (empty refusal)", CALL(reviewUserLogin(std::move(p))), "POST", "post/userLogin",
         W::form, loginFields, signedIn, "900/rtok", created, "CustomException: "},
        {"verifyOtp",
         CALL(verifyOtp(std::move(p))),
         "GET",
         "get/otpverify",
         W::query,
         {{"useremail", "9"}, {"otp", "1234"}, {"device_id", ""}, {"auth_type", "log_in"}},
         {{"status", 200}, {"message", "ok"}, {"user", nullptr}},
         "valid",
         created,
         "CustomException: queued"},
        {"getUserProfile (via requestWithResponse)",
         CALL(getUserProfile(std::move(p))),
         "GET",
         "get/get_user_dt",
         W::query,
         {{"userid", "5"}},
         {{"status", 200}, {"message", "ok"}, {"data", {kProfile}}},
         "5/Asha",
         created,
         "BadRequestException:  Accepted"},
        {"getUserProfile with an empty list",
         CALL(getUserProfile(std::move(p))),
         "GET",
         "get/get_user_dt",
         W::query,
         {{"userid", "5"}},
         {{"status", 200}, {"message", "ok"}, {"data", {kProfile}}},
         "5/Asha",
         SandboxResponse::envelope(200, "ok", Json::array()),
         "JsonReadError: type error: \"data\" must hold the profile, but it is empty"},
        {"getTestimonials (fixed start)",
         CALL(getTestimonials()),
         "GET",
         "get/approved_testimonials",
         W::query,
         {{"start", "-1"}},
         Json::parse(
             R"({"status":200,"total":1,"message":"ok","data":[{"testimonial":"t","rating":"4.5","image":""}]})"),
         R"([{"testimonial":"t","rating":"4.5","name":"","image":""}])"},
        {"getJobAlertList",
         CALL(getJobAlertList(std::move(p))),
         "GET",
         "get/job_notifications",
         W::query,
         {{"start", "-1"}, {"category", "1"}},
         Json::parse(R"({"status":200,"message":"ok","data":[{"id":"1","title":"T","title_hi":"H","link":"l",
             "category":"1","image":"i"}],"total":1})"),
         R"({"status":200,"message":"ok","data":[{"id":"1","title":"T","title_hi":"H","link":"l","category":"1","image":"i"}],"total":1})",
         SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", Json::array()}}),
         "JsonReadError: type error: \"total\" must be an integer, but it is missing"},
        {"getCounsellingList",
         CALL(getCounsellingList(std::move(p))),
         "GET",
         "get/counsellinglist",
         W::query,
         {{"start", "0"}},
         Json::parse(
             R"({"status":200,"msg":"","data":[{"c_id":"1","c_title":"C","c_price":"99.0","c_link":""}],"message":"ok"})"),
         R"({"status":200,"msg":"","data":[{"c_id":"1","c_title":"C","c_price":"99.0","c_link":""}],"message":"ok"})"},
        {"cancelOrder (via requestWithResponse, id in the path)",
         CALL(cancelOrder(u"ord_5"_qs)),
         "PUT",
         "payments/orders/ord_5/cancel",
         W::json,
         {{"body", "{}"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         "BadRequestException:  Accepted"},
        {"getFirebaseAuthToken",
         CALL(getFirebaseAuthToken()),
         "GET",
         "auth/getFirebaseLoginToken",
         W::none,
         {},
         {{"status", 200}, {"result", "custom-token"}},
         "custom-token"},
        {"sendAdminNotification",
         CALL(sendAdminNotification(std::move(p))),
         "POST",
         "post/sendAdminNotification",
         W::json,
         {{"body", notification.dump()}},
         {{"message", "sent"}},
         "sent",
         std::nullopt,
         {},
         notification},
        {"getTelegramLink (via requestWithResponse)",
         CALL(getTelegramLink(std::move(p))),
         "GET",
         "telegram/fetchTelegramLink",
         W::query,
         {{"item_type", "1"}, {"item_id", "9"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         "BadRequestException:  Accepted"},
        {"addTestimonials (body as message)",
         CALL_VOID(addTestimonials(std::move(p))),
         "POST",
         "post/insert_testimonial",
         W::form,
         {{"user_id", "4"}, {"rating", "4.0"}, {"testimonial", "good"}},
         kEnvelope,
         "done",
         created,
         queuedBody},
        {"postHelp",
         CALL(postHelp(std::move(p))),
         "POST",
         "post/help",
         W::form,
         {{"email", "a@b.c"}, {"issue", "video"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         "BadRequestException:  Accepted"},
        {"postWalkingData",
         CALL(postWalkingData(std::move(p))),
         "POST",
         "post/postwalkingtracker",
         W::json,
         {{"body", R"({"no_of_steps":"120","walking_time":"60"})"}},
         kEnvelope,
         kEnvelopeShown,
         std::nullopt,
         {},
         {{"no_of_steps", "120"}, {"walking_time", "60"}}},
        {"requestOtpForLogin (no message)",
         CALL(requestOtpForLogin(std::move(p))),
         "GET",
         "get/sendotp",
         W::query,
         {{"phone", "98765"}, {"device_id", ""}},
         kEnvelope,
         "200",
         created,
         "BadRequestException: "},
        {"resendOTPWithCall (via requestWithResponse, body's message)",
         CALL(resendOTPWithCall(std::move(p))),
         "POST",
         "post/resend_otp_with_call",
         W::form,
         {{"mobile", "98765"}, {"type", "text"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         "BadRequestException:  queued"},
        {"otpSignUp (body's message)",
         CALL(otpSignUp(std::move(p))),
         "POST",
         "post/update_profile",
         W::form,
         {{"userid", "5"}, {"name", "Asha"}},
         kEnvelope,
         "200",
         created,
         "BadRequestException:  queued"},
        {"verifyOtpForProfileUpdate (own failure)",
         CALL(verifyOtpForProfileUpdate(std::move(p))),
         "GET",
         "get/otpverifywithoutuser",
         W::query,
         {{"phone", "9"}, {"otp", "1234"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         "CustomException: queued"},
        {"requestOtpForProfileUpdate (no message)",
         CALL(requestOtpForProfileUpdate(std::move(p))),
         "GET",
         "get/sendotpv2",
         W::query,
         {{"phone", "9"}},
         kEnvelope,
         "200",
         created,
         "BadRequestException: "},
        {"postUpdateProfile",
         CALL(postUpdateProfile(std::move(p))),
         "POST",
         "post/update_profilev3",
         W::form,
         {{"name", "Asha"}, {"update_type", "PROFILE_UPDATE"}},
         {{"status", 200}, {"message", "updated"}, {"data", ""}},
         R"({"status":200,"message":"updated","data":""})",
         created,
         "BadRequestException:  Accepted"},
        {"checkExistingUser (via requestWithResponse)",
         CALL(checkExistingUser(u"a@b.c"_qs)),
         "GET",
         "get/check_user_exist",
         W::query,
         {{"email_or_phone", "a@b.c"}},
         {{"status", 200}, {"message", "exists"}, {"data", true}},
         "true",
         created,
         "BadRequestException:  Accepted"},
        {"resetPasswordForBrevanto",
         CALL(resetPasswordForBrevanto(std::move(p))),
         "GET",
         "get/checkemailforresetpasswordcoaching",
         W::query,
         {{"useremail", "a@b.c"}, {"org_id", "3"}},
         kEnvelope,
         kEnvelopeShown},
        {"brevantoResetPasswordVerifyOtp (203 accepted, body as message)",
         CALL(brevantoResetPasswordVerifyOtp(std::move(p))),
         "GET",
         "get/otpverifycoaching",
         W::query,
         {{"useremail", "a"}, {"otp", "1"}, {"org_id", "3"}},
         kEnvelope,
         kEnvelopeShown,
         created,
         queuedBody},
        {"brevantoResetPasswordVerifyOtp answered 203",
         CALL(brevantoResetPasswordVerifyOtp(std::move(p))),
         "GET",
         "get/otpverifycoaching",
         W::query,
         {{"otp", "1"}},
         kEnvelope,
         kEnvelopeShown,
         SandboxResponse::json({{"status", 203}, {"message", "expired"}}, 203),
         "no failure"},
        {"brevantoChangePassword",
         CALL(brevantoChangePassword(std::move(p))),
         "POST",
         "post/changepasswordwithotpv3coaching",
         W::form,
         {{"useremail", "a"}, {"newpassword", "x"}},
         kEnvelope,
         kEnvelopeShown},
        {"resetPassword",
         CALL(resetPassword(std::move(p))),
         "GET",
         "get/checkemailforresetpassword",
         W::query,
         {{"useremail", "a"}},
         kEnvelope,
         kEnvelopeShown},
        {"resetPasswordVerifyOtp",
         CALL(resetPasswordVerifyOtp(std::move(p))),
         "GET",
         "get/otpverify",
         W::query,
         {{"useremail", "a"}, {"otp", "1"}},
         kEnvelope,
         kEnvelopeShown},
        {"changePassword",
         CALL(changePassword(std::move(p))),
         "POST",
         "post/changepasswordwithotpv3",
         W::form,
         {{"useremail", "a"}, {"otp", "1"}, {"newpassword", "x"}},
         kEnvelope,
         kEnvelopeShown},
        {"disableAccount",
         CALL(disableAccount()),
         "POST",
         "post/disableUserAccount",
         W::form,
         {},
         kEnvelope,
         kEnvelopeShown},
        {"addDoubt (yields true)",
         CALL(addDoubt(std::move(p))),
         "POST",
         "doubt/add_doubt",
         W::form,
         {{"doubt", "why"}, {"course_id", "3"}},
         kEnvelope,
         "true",
         created,
         "BadRequestException:  Accepted"},
        {"deleteDoubt (status test)",
         CALL(deleteDoubt(std::move(p))),
         "POST",
         "doubt/remove_doubt",
         W::form,
         {{"doubt_id", "8"}},
         kEnvelope,
         "true",
         SandboxResponse::envelope(201, "made", nullptr),
         "no failure"},
        {"addcomment (yields true)",
         CALL(addcomment(std::move(p))),
         "POST",
         "doubt/add_doubt_comment",
         W::form,
         {{"doubt_id", "8"}, {"comment", "ok"}},
         kEnvelope,
         "true",
         created,
         "BadRequestException:  Accepted"},
    };
}

// The home content, doubt lists, payment status and completed videos.
std::vector<OperationCase> contentCases() {
    using W = OperationCase::Where;
    // Does the same job as the 202 in the first table. The list operations that use it take their
    // text from the status, so "queued" does not appear in their failures.
    const SandboxResponse accepted = SandboxResponse::envelope(202, "queued", nullptr);
    const std::string acceptedFailure = "BadRequestException:  Accepted";
    // Wraps record text in the envelope the list operations read. The total is fixed at 1, which
    // fits the one-record lists used here. The text must be valid JSON, since parse() throws
    // otherwise.
    const auto list = [](const char* records, Json extra = Json::object()) {
        Json reply = {
            {"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", Json::parse(records)}, {"total", 1}};
        // Replaces a key that is already in the reply and appends one that is not, so extra can
        // both override and extend the envelope.
        for (const auto& [key, value] : extra.items()) reply[key] = value;
        return reply;
    };
    // The expected body is the dump of this object, so the order of the keys is part of the check,
    // and the empty exam_id and course_id must be sent too.
    const Json search = {{"search_term", "physics"}, {"screen_name", "home"},
                         {"user_id", "5"},           {"exam_id", ""},
                         {"course_id", ""},          {"start", "0"}};
    // Written without blanks or line breaks because the same text serves as reply and as expected
    // result, which is compared character by character.
    const char* slider =
        R"([{"id":"1","ImageLink":"i.png","TypeFlag":3,"Item_id":"9","title":"T","url":""}])";
    // Spans two lines, so the row cannot compare with this text as it stands. It parses and dumps
    // it first, which removes the line break and indentation.
    const char* category = R"([{"id":"2","name":"JEE","image":"j.png","description":"","banner":"","video":"",
        "sortingparam":"1","status":"1","deleted":"0"}])";
    // The datetime has a blank between date and time and no zone. It comes back with a T and
    // milliseconds but without a zone mark: "2026-03-01 09:30:00" becomes
    // "2026-03-01T09:30:00.000".
    const char* quickLink = R"([{"id":"1","title":"Notes","image":"n.png","link":"https://x.example/n",
        "description":"","sortingparam":"1","status":"1","datetime":"2026-03-01 09:30:00"}])";
    // The datetime has a zone, so it is written back in UTC: 09:30 at +05:30 is 04:00, giving
    // "2026-03-01T04:00:00.000Z".
    const char* group =
        R"([{"id":"4","item_type":"1","course_id":"3","group_name":"Batch A","link":"https://t.example/a",
        "datetime":"2026-03-01T09:30:00+05:30","status":"1"}])";
    // Has no description, and the expected result holds an empty one, so an absent description
    // must read as empty text. The .250 checks that milliseconds survive.
    const char* post =
        R"([{"id":"6","course_id":"3","sortingparam":"1","title":"News","language":"en","image_url":"p.png",
        "item_type":"1","item_id":"3","url":"","added_on":"2026-03-01T09:30:00.250Z","video_url":""}])";
    const char* walk = R"([{"id":"1","user_id":"5","no_of_steps":"1200","walking_time":"600",
        "datetime":"2026-03-01 07:00:00","enable":"1"}])";
    const char* doubt =
        R"([{"id":"8","doubt":"Why?","exam_id":"1","user_id":"5","user_name":"Asha","course_id":"3",
        "teacher_id":"2","teacher_name":"","image":"","status":"1","timestamp":"1","datetime":"2026-03-01 10:00:00"}])";
    const char* comment =
        R"([{"id":"1","doubt_id":"8","comment":"Because.","user_id":"2","user_name":"T","image":"",
        "status":"1","timestamp":"1","datetime":"2026-03-01 11:00:00"}])";
    const char* exam = R"([{"id":"1","exam_name":"JEE","status":"1","datetime":"2026-03-01 00:00:00"}])";
    // Serves getQuickLink and getDoubtExam. The records are quick links and have no exam_name, yet
    // the exam row expects the complaint about "msg", so the envelope's fields have to be checked
    // before the records are.
    Json withoutMsg = list(quickLink);
    withoutMsg.erase("msg");
    Json badDate = list(group);
    // Breaks one field inside the first record, so the expected message must name the field, the
    // wrong value and the place, here "data" [0].
    badDate["data"][0]["datetime"] = "yesterday";
    // The braces nest as a list holding one object with one pair, so data becomes [{"id":5}]. The
    // number is refused because id must be a text.
    Json faqNumber = {{"status", 200}, {"data", {{{"id", 5}}}}};
    // Many rows pin down how loosely a reply is read. getSearch drops the null products but keeps
    // the empty quiz_series. getBlogs keeps the number 7 as id and writes null for the absent
    // thumbnail. getPaymentStatus fills in status 200, turns itemId 12 into "12" and "processed"
    // into "PROCESSED". getPlayedVideos picks 101 and 104, since 102 holds 0 and 103 holds the
    // text "1", and it reads a list in place of the object as no videos.
    return {
        {"getSearch (a JSON body on a get/ path)",
         CALL(getSearch(std::move(p))),
         "POST",
         "get/search",
         W::json,
         {{"body", search.dump()}},
         Json::parse(R"({"status":200,"notes2":[{"id":"1"}],"products":null,"quiz_series":[]})"),
         R"({"status":200,"notes2":[{"id":"1"}],"quiz_series":[]})",
         accepted,
         acceptedFailure,
         search},
        {"getSlider",
         CALL(getSlider(std::move(p))),
         "GET",
         "get/slider",
         W::query,
         {{"start", "0"}, {"userid", "5"}},
         list(slider),
         slider,
         SandboxResponse::json({{"message", "ok"}, {"status", 200}, {"data", Json::array()}}),
         "JsonReadError: type error: \"total\" must be an integer, but it is missing"},
        {"getAppCategories",
         CALL(getAppCategories()),
         "GET",
         "get/app_categories",
         W::none,
         {},
         list(category),
         Json::parse(category).dump(),
         accepted,
         acceptedFailure},
        {"getQuickLink (date-time with a blank for the T)",
         CALL(getQuickLink(std::move(p))),
         "GET",
         "get/quick_links",
         W::query,
         {{"start", "0"}},
         list(quickLink),
         R"([{"id":"1","title":"Notes","image":"n.png","link":"https://x.example/n","description":"","sortingparam":"1","status":"1","datetime":"2026-03-01T09:30:00.000"}])",
         SandboxResponse::json(withoutMsg),
         "JsonReadError: type error: \"msg\" must be a text, but it is missing"},
        {"getTelegram (a zoned date-time goes back in UTC)",
         CALL(getTelegram(std::move(p))),
         "GET",
         "get/telegram",
         W::query,
         {{"course_id", "3"}, {"item_type", "1"}},
         list(group),
         R"([{"id":"4","item_type":"1","course_id":"3","group_name":"Batch A","link":"https://t.example/a","datetime":"2026-03-01T04:00:00.000Z","status":"1"}])",
         SandboxResponse::json(badDate),
         "JsonReadError: type error: \"datetime\" must be a date-time, not \"yesterday\", in \"data\" [0]"},
        {"getFaqs (no list is an empty one)",
         CALL(getFaqs(std::move(p))),
         "GET",
         "get/faqs",
         W::query,
         {{"course_id", "3"}, {"folder_wise_course", "1"}},
         {{"status", 200}, {"message", "ok"}},
         R"({"message":"ok","status":200,"data":[]})",
         SandboxResponse::json(faqNumber),
         "JsonReadError: type error: \"id\" must be a text, not number, in \"data\" [0]"},
        {"getFeed (no body reads as empty)",
         CALL(getFeed(std::move(p))),
         "GET",
         "get/getposts",
         W::query,
         {{"courseid", "3"}, {"start", "0"}},
         list(post),
         R"([{"id":"6","course_id":"3","sortingparam":"1","title":"News","language":"en","image_url":"p.png","item_type":"1","item_id":"3","url":"","added_on":"2026-03-01T09:30:00.250Z","video_url":"","description":""}])",
         accepted,
         acceptedFailure},
        {"getBlogs (values as sent)",
         CALL(getBlogs(std::move(p))),
         "GET",
         "get/blogsv2",
         W::query,
         {{"start", "0"}},
         list(
             R"([{"id":7,"title":"T","content_url":"","enable":"1","datetime":"2026-03-01","deleted":"0"}])"),
         R"([{"id":7,"title":"T","thumbnail":null,"content_url":"","enable":"1","datetime":"2026-03-01","deleted":"0"}])"},
        {"getWalkingRecord",
         CALL(getWalkingRecord()),
         "GET",
         "get/userwalkingtracker",
         W::none,
         {},
         list(walk),
         R"([{"id":"1","user_id":"5","no_of_steps":"1200","walking_time":"600","datetime":"2026-03-01T07:00:00.000","enable":"1"}])",
         accepted,
         acceptedFailure},
        {"getdoubt",
         CALL(getdoubt(std::move(p))),
         "GET",
         "doubt/get_doubt_list",
         W::query,
         {{"course_id", "3"}, {"start", "0"}, {"user_id", "5"}},
         list(doubt),
         R"([{"id":"8","doubt":"Why?","exam_id":"1","user_id":"5","user_name":"Asha","course_id":"3","teacher_id":"2","teacher_name":"","image":"","status":"1","timestamp":"1","datetime":"2026-03-01T10:00:00.000"}])",
         accepted,
         acceptedFailure},
        {"getDoubtComment",
         CALL(getDoubtComment(std::move(p))),
         "GET",
         "doubt/get_doubt_comments",
         W::query,
         {{"doubt_id", "8"}, {"start", "0"}},
         list(comment),
         R"([{"id":"1","doubt_id":"8","comment":"Because.","user_id":"2","user_name":"T","image":"","status":"1","timestamp":"1","datetime":"2026-03-01T11:00:00.000"}])"},
        {"getDoubtExam",
         CALL(getDoubtExam(std::move(p))),
         "GET",
         "doubt/get_doubt_exams",
         W::query,
         {{"start", "0"}},
         list(exam),
         R"([{"id":"1","exam_name":"JEE","status":"1","datetime":"2026-03-01T00:00:00.000"}])",
         SandboxResponse::json(withoutMsg),
         "JsonReadError: type error: \"msg\" must be a text, but it is missing"},
        {"getDoubtTecher",
         CALL(getDoubtTecher(std::move(p))),
         "GET",
         "get/getteacherbycourse",
         W::query,
         {{"courseid", "3"}},
         list(R"([{"id":"2","name":"Mr. Rao"}])"),
         R"([{"id":"2","name":"Mr. Rao"}])",
         accepted,
         acceptedFailure},
        {"getPaymentStatus (via requestWithResponse, id in the path)",
         CALL(getPaymentStatus(u"ord_7"_qs)),
         "GET",
         "payments/orders/ord_7/status",
         W::none,
         {},
         Json::parse(
             R"({"message":"ok","data":{"orderId":"ord_7","userId":5,"itemId":12,"itemType":1,"status":"processed"}})"),
         R"({"status":200,"message":"ok","data":{"orderId":"ord_7","userId":5,"itemId":"12","itemType":1,"status":"PROCESSED","createdAt":null}})",
         accepted,
         acceptedFailure},
        {"getPlayedVideos (only the number 1 counts)",
         CALL(getPlayedVideos(std::move(p))),
         "GET",
         "get/getVideoCompletion",
         W::query,
         {{"item_id", "3"}, {"item_type", "10"}},
         Json::parse(R"({"status":200,"message":"ok","data":{"101":1,"102":0,"103":"1","104":1}})"),
         R"(["101","104"])",
         accepted,
         acceptedFailure},
        {"getPlayedVideos with a list for data",
         CALL(getPlayedVideos(std::move(p))),
         "GET",
         "get/getVideoCompletion",
         W::query,
         {{"item_id", "3"}, {"item_type", "10"}},
         {{"status", 200}, {"message", "ok"}, {"data", Json::array()}},
         "[]"},
    };
}

TEST_F(NetworkHelperTest, EveryOperationSendsItsRowAndReadsItsResult) {
    std::vector<OperationCase> cases = operationCases();
    // Joins both tables, so one loop applies the same checks to all rows.
    for (auto& c : contentCases()) cases.push_back(std::move(c));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the call, and also undoes the deviating answer that an earlier row on
        // the same path may have left behind.
        server.addRoute(c.method, c.path, SandboxResponse::json(c.reply));
        Json input = c.input;
        // Builds the argument from the expected fields, so a row needs to state them once. For
        // {"start", "0"} the operation is called with {"start":"0"}, and the same pair must show
        // up in the request.
        if (input.is_null()) {
            input = Json::object();
            for (const auto& [name, value] : c.params) input[name] = value;
        }
        // The input is passed as a copy, because the call moves from its argument and the
        // deviating answer further down needs the same input again.
        EXPECT_EQ(await(c.call(helper, input)), c.result);
        const auto sent = lastRequest();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.routePath(), c.path);
        // Collects what was sent in the shape of params, so that one comparison covers query, form
        // and JSON rows.
        Pairs seen;
        switch (c.where) {
            case OperationCase::query:
                seen = sent.query;
                break;
            case OperationCase::form:
                // Takes name and content of each multipart field in the order sent. disableAccount
                // expects an empty list here, so it must send no fields.
                for (const auto& field : sent.multipart) seen.emplace_back(field.name, field.content);
                break;
            case OperationCase::json:
                // The raw body is compared as text, so spacing and key order have to match the
                // dump in the row.
                seen.emplace_back("body", sent.body);
                break;
            case OperationCase::none:
                break;
        }
        EXPECT_EQ(seen, c.params);
        // Fields of a form or JSON call must not turn up in the address as well. Query rows are
        // left out because their fields were compared just above.
        if (c.where != OperationCase::query) {
            EXPECT_TRUE(sent.query.empty());
        }

        if (c.other) {
            server.addRoute(c.method, c.path, *c.other);
            // The first call has been awaited, so this one with the same arguments goes out as a
            // new request and gets the new answer; it does not join the earlier call.
            EXPECT_EQ(failureOf(c.call(helper, input)), c.otherFailure);
            server.clearRequests();
        }
    }
}

// Two token requests in review mode must lead to one sign-in. The first triggers it and the second
// uses the session already obtained.
TEST_F(NetworkHelperTest, ReviewModeSignsTheReviewAccountInOnceWithoutReviewHeaders) {
    server.addRoute("POST", "post/userLogin",
                    SandboxResponse::json({{"status", 200}, {"message", "ok"}, {"data", kSession}}));
    // This reply has no status field, so the token operation must get by with result alone.
    server.addRoute("GET", "auth/getFirebaseLoginToken", SandboxResponse::json({{"result", "t"}}));
    env->reviewMode = true;
    // The user's own credentials, chosen to differ from kSession ("own-token" and 42 against
    // "rtok" and 900), so the headers show which account was used.
    env->auth = u"own-token"_qs;
    env->userId = u"42"_qs;

    await(helper.getFirebaseAuthToken());
    await(helper.getFirebaseAuthToken());
    const auto sent = server.requests();
    // One sign-in and two token requests. It is an ASSERT because the lines below index the list
    // and would read past its end if fewer requests had been sent.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].routePath(), "post/userLogin");
    // The sign-in goes out with the user's own token, as no review session exists yet. If it
    // waited for review headers itself, it would depend on its own result.
    EXPECT_EQ(sent[0].header("Authorization"), "own-token");
    // Checked before the pointer is used, since multipartField() gives null for a missing field.
    ASSERT_NE(sent[0].multipartField("email"), nullptr);
    EXPECT_EQ(sent[0].multipartField("email")->content, "review@velmoraclasses.example");
    EXPECT_EQ(sent[0].multipartField("password")->content, "f8rESQe");
    // Both token requests must carry the review session, the second one without another sign-in in
    // between.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(sent[i].header("Authorization"), "rtok");
        EXPECT_EQ(sent[i].header("User-ID"), "900");
    }
}

// A reply to the institute sign-in and the failure it must lead to. The reply is sent with HTTP
// status 200, so a refusal has to be recognised from the envelope's own status.
struct InstituteCase {
    const char* name;
    Json reply;
    const char* failure;  // "" for a sign-in
};

TEST_F(NetworkHelperTest, MultiInstituteSignInChecksTheWholeReplyBeforeSwitching) {
    // Builds api_url in the form the sign-in reads: the encrypted address, a colon, then the
    // Base64 text of signingIv. Both parts come from the same settings keys, so the helper can
    // turn the text back into the address.
    const auto enciphered = [](const char* base) {
        const auto& keys = Security::settingsKeys();
        return (Security::encrypt(QString::fromUtf8(base), keys) + u':' +
                QString::fromLatin1(keys.signingIv.toBase64()))
            .toStdString();
    };
    const Json institute = {{"name", "North"},
                            {"api_url", enciphered("https://north.example/api")},
                            {"firebase_details", {{"databaseURL", "https://north-db.example/"}}}};
    // A copy that differs from the good institute in the scheme alone, so the failure can have no
    // cause but http in place of https.
    Json insecure = institute;
    insecure["api_url"] = enciphered("http://north.example/api");
    // Each refused row spoils one thing: the envelope status, the session, the institute or its
    // address. The last has a valid session and still must fail, which shows that a session alone
    // does not complete the sign-in.
    const std::vector<InstituteCase> cases{
        {"signed in", {{"status", 200}, {"message", "ok"}, {"data", kSession}, {"app", institute}}, ""},
        {"refused in the envelope",
         {{"status", 401}, {"message", "wrong password"}, {"data", nullptr}},
         "CustomNetworkException: wrong password"},
        {"no session",
         {{"status", 200}, {"message", "ok"}, {"app", institute}},
         "JsonReadError: type error: \"data\" must be an object, but it is missing"},
        {"no institute",
         {{"status", 200}, {"message", "ok"}, {"data", kSession}},
         "JsonReadError: type error: \"app\" must be an object, but it is missing"},
        {"plain http institute",
         {{"status", 200}, {"message", "ok"}, {"data", kSession}, {"app", insecure}},
         "CustomException: The institute's address is not a secure one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.addRoute("POST", "post/brevantoLogin", SandboxResponse::json(c.reply));
        // Stays empty if the call throws, because the assignment comes after the co_await. That is
        // how the test sees that a failed sign-in hands out no institute.
        std::optional<BrevantoSignIn> answer;
        const NetworkHelper::Params params = {{"email", "a"}, {"password", "b"}, {"org_id", "3"}};
        // Wraps the call so that failureOf() can watch for exceptions while the result is still
        // kept. The coroutine reaches its captures through the lambda object, so the lambda is a
        // named variable that lives until the task has been awaited.
        const auto signIn = [&]() -> QCoro::Task<> { answer = co_await helper.brevantoLogin(params); };
        const std::string failure = failureOf(signIn());
        // Looks at the first character of the text: an empty string marks a sign-in that must
        // succeed, and failureOf() reports that as "no failure".
        EXPECT_EQ(failure, *c.failure ? c.failure : "no failure");
        // Gives an empty text both when there is no answer and when the institute has no name, so
        // the good row has to compare with "North" to prove anything.
        const std::string switchedTo = answer ? answer->institute.name.value_or("") : "";
        EXPECT_EQ(switchedTo, *c.failure ? "" : "North");
    }
}

TEST_F(NetworkHelperTest, AppCategoryChoiceCarriesTheEarlierChoiceAsExtraHeaders) {
    server.addRoute("POST", "post/update_user_app_category",
                    SandboxResponse::envelope(200, "saved", nullptr));
    env->auth = u"tok"_qs;
    env->userId = u"5"_qs;
    // The first argument becomes form fields, the second extra headers. The new choice "[3, 7]"
    // travels in the form and the earlier one "[2]" in a header, so mixing up the two would show
    // at once.
    await(helper.updateUserAppCategory({{"app_category", "[3, 7]"}, {"userid", "5"}},
                                       {{u"user-id"_qs, u"5"_qs}, {u"user_app_category"_qs, u"[2]"_qs}}));
    const auto sent = lastRequest();
    ASSERT_NE(sent.multipartField("app_category"), nullptr);
    EXPECT_EQ(sent.multipartField("app_category")->content, "[3, 7]");
    EXPECT_EQ(sent.header("user_app_category"), "[2]");
    EXPECT_EQ(sent.header("user-id"), "5");
    // The standard headers still go first.
    const auto names = apiHeaderNames(sent);
    // Guards the index below. The size is unsigned, so with fewer than two names size() - 2 would
    // wrap round to a huge number.
    ASSERT_GE(names.size(), 2u);
    // The extra headers must be the last two, in the order given. Here user-id has the same value
    // as env->userId, so its position tells more than its value.
    EXPECT_EQ(names[names.size() - 2], "user-id");
    EXPECT_EQ(names.back(), "user_app_category");
    EXPECT_EQ(sent.header("Authorization"), "tok");

    server.addRoute("POST", "post/update_user_app_category",
                    SandboxResponse::envelope(202, "later", nullptr));
    // With a 202 in place of the 200 the call must fail, and the empty second argument shows that
    // extra headers are optional.
    EXPECT_EQ(failureOf(helper.updateUserAppCategory({{"app_category", "[3]"}}, {})),
              "BadRequestException:  Accepted");
}

TEST_F(NetworkHelperTest, CheckExistingUserWantsABoolean) {
    // The data is the text "1", not true. It must be refused and not read as a yes, although the
    // envelope is otherwise fine.
    server.addRoute("GET", "get/check_user_exist", SandboxResponse::envelope(200, "exists", "1"));
    EXPECT_EQ(failureOf(helper.checkExistingUser(u"a"_qs)),
              "JsonReadError: type error: \"data\" must be a boolean");
}

TEST_F(NetworkHelperTest, DatabaseDetailsGoToTheHomeBaseWhileLinked) {
    // Must run before base is changed in the next line. Taken afterwards, the home base would also
    // end in linked/ and the test could not tell the two apart.
    env->alias = env->base;
    env->base = env->base + u"linked/"_qs;
    env->linkedCourseId = u"77"_qs;
    // Holds a complete set of details, so that the first call succeeds and the copy made further
    // down lacks exactly one field.
    const Json details = {{"apiKey", "k"},
                          {"authDomain", "d"},
                          {"firebaseurl", "f"},
                          {"databaseURL", "https://linked-db.example/"},
                          {"projectId", "p"},
                          {"storageBucket", "s"},
                          {"messagingSenderId", "m"},
                          {"appId", "a"},
                          {"measurementId", "me"},
                          {"topicurl", "t"},
                          {"key", "secret"}};
    server.addRoute(
        "GET", "get/get_client_firebase_details",
        SandboxResponse::json({{"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", details}}));
    const auto got = await(
        helper.getClientFirebaseDetails({{"client_api_url", "linked.example"}, {"linked_course_id", "77"}}));
    EXPECT_EQ(got.databaseURL, "https://linked-db.example/");
    EXPECT_EQ(got.key, "secret");
    const auto sent = lastRequest();
    // The full path shows which base was used: through env->base it would have been
    // /linked/get/get_client_firebase_details.
    EXPECT_EQ(sent.path, "/get/get_client_firebase_details");
    EXPECT_EQ(sent.query, (Pairs{{"client_api_url", "linked.example"}, {"linked_course_id", "77"}}));

    Json missing = details;
    // One absent field is enough to refuse the whole set, so a caller never gets details with a
    // gap where topicurl should be.
    missing.erase("topicurl");
    server.addRoute(
        "GET", "get/get_client_firebase_details",
        SandboxResponse::json({{"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", missing}}));
    EXPECT_EQ(failureOf(helper.getClientFirebaseDetails({})),
              "JsonReadError: type error: \"topicurl\" must be a text, but it is missing");
}

TEST_F(NetworkHelperTest, ConfigurationReadsTheServerFormAndFailsWithoutABlock) {
    // Reads the sandbox's own data from the source tree, so the configuration model is checked
    // against the same answer the sandbox serves. The path is put together at compile time from
    // the source directory macro.
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    // There is no failureOf() here, so a configuration that cannot be read throws out of await()
    // and fails the test.
    const ConfigurationModel config = await(helper.getConfiguration());
    EXPECT_EQ(lastRequest().routePath(), "get/configuration");

    Json reply = Json::parse(R"({"status":200,"message":"","data":{}})");
    server.addRoute("GET", "get/configuration", SandboxResponse::json(reply));
    // rfind with position 0 finds the prefix at the very start or not at all, so this means
    // "starts with JsonReadError". Which missing block is reported first is left open.
    EXPECT_EQ(failureOf(helper.getConfiguration()).rfind("JsonReadError", 0), 0u);
    (void)config;
}

}  // namespace
}  // namespace app::api_test

namespace app::api_test {
namespace {

// Runs two rounds of simultaneous calls, one answered and one failing, and counts the requests
// that reached the server. Calls for the same user must share a request, calls for different users
// must not, and nothing may be kept once the answer is in.
TEST_F(NetworkHelperTest, AnIdenticalCallWhileTheFirstRunsJoinsItsAnswerOrItsFailure) {
    using namespace std::chrono_literals;
    // Answers wait until every call of a round is out, however slow the machine.
    auto released = std::make_shared<std::atomic<bool>>(false);
    // Lets the second round change the answer without registering the route again. Like released,
    // it is atomic because the handler and the test use it at the same time, and shared because
    // the handler keeps its own reference.
    auto status = std::make_shared<std::atomic<int>>(200);
    server.addRoute("GET", "get/check_user_exist", [released, status](const sandbox::RecordedRequest&) {
        // Holds the answer back until the round releases it, but for at most 500 times 10 ms,
        // about five seconds, so a test that goes wrong cannot hang here for good.
        for (int i = 0; i < 500 && !released->load(); ++i) std::this_thread::sleep_for(10ms);
        return SandboxResponse::envelope(status->load(), "answer", true);
    });
    // Counts from the start of the test and not per round, so the expected numbers add up: 2 after
    // the first round and 3 after the second.
    const auto sent = [&] {
        const auto all = server.requests();
        return std::count_if(all.begin(), all.end(),
                             [](const auto& r) { return r.path == "/get/check_user_exist"; });
    };
    std::vector<std::string> outcomes;
    // Takes the user by value, since the coroutine is suspended long after the loop variable is
    // gone. The outcome is stored as text, so answers and failures end up in one list.
    const auto ask = [&](QString user) -> QCoro::Task<> {
        // Nobody awaits this task, so a failure has to be caught inside it to become visible to
        // the test. It also keeps the number of outcomes equal to the number of calls, which the
        // round waits for.
        try {
            outcomes.push_back((co_await helper.checkExistingUser(user)) ? "exists" : "new");
        } catch (const std::exception& e) {
            outcomes.push_back(e.what());
        }
    };
    // Starts all calls, then lets the answers go, then waits for every outcome. Clearing outcomes
    // and holding the answers must come first, or a call could finish before the next one starts
    // and there would be nothing to join.
    const auto round = [&](std::vector<QString> users) {
        outcomes.clear();
        released->store(false);
        for (const QString& user : users) platform::fireAndForget(ask(user), u"check"_qs);
        // Keeps events running for a moment so the requests can reach the server while their
        // answers are still held back.
        testing_support::spin(150ms);
        released->store(true);
        // Waits for a number of outcomes and not for a fixed time. It also keeps the lambdas and
        // lists alive that the running coroutines refer to.
        EXPECT_TRUE(testing_support::waitUntil([&] { return outcomes.size() == users.size(); }));
    };

    // Three calls but two users: the second "a" must join the first and "b" needs its own request,
    // which makes 2 requests and 3 outcomes.
    round({u"a"_qs, u"a"_qs, u"b"_qs});
    EXPECT_EQ(sent(), 2) << "the second \"a\" joined the first";
    EXPECT_EQ(outcomes, std::vector<std::string>(3, "exists"));

    // Once answered, the same call goes out again; a failure reaches every joined caller.
    status->store(500);
    round({u"a"_qs, u"a"_qs});
    // One more than before. A count of 2 would mean the old answer was used again, and 4 that the
    // two calls did not share a request.
    EXPECT_EQ(sent(), 3);
    // Stops the test if an outcome is missing, because the next lines read both entries by index.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_NE(outcomes[0], "exists");
    // Equal texts show that the caller who joined gets the same failure as the one who started the
    // request.
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

}  // namespace
}  // namespace app::api_test
