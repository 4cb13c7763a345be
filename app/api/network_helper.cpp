/*
 * Turns calls for server operations into HTTP requests, and their JSON replies into the app's
 * model types. A request usually runs from a public method through exchange(), which judges the
 * status, and send(), which lets identical running requests share one answer, to sendNow(), which
 * fills in the base and the query or body. postDoubt() and uploadFile() use other clients instead.
 * Failures travel as exceptions. The helper shares a map of running calls between its requests and
 * keeps the app settings in LocalRepo; getAppSettings() has to come before getSocialLinkJson(),
 * because it stores the address that the latter reads.
 */
#include "app/api/network_helper.h"

#include <algorithm>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/api/api_end_points.h"
#include "app/api/bad_request_exception.h"
#include "app/api/brevanto_sign_in.h"
#include "app/api/call_in_flight.h"
#include "app/api/custom_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/http_reply_reader.h"
#include "app/api/linked_base_switch.h"
#include "platform/bloc/run_on_worker.h"
#include "app/api/unauthorised_exception.h"
#include "app/api/security.h"
#include "app/models/add_doubt_comment_response.h"
#include "app/models/all_course_data.h"
#include "app/models/all_course_response.h"
#include "app/models/bonus_episodes_data.h"
#include "app/models/course_category_data.h"
#include "app/models/course_by_id_response_model.h"
#include "app/models/course_category_response.h"
#include "app/models/course_sub_category_response_model.h"
#include "app/models/instructor_response_model.h"
#include "app/models/json_read_error.h"
#include "app/models/course_live_upcoming_response.h"
#include "app/models/course_record_response.h"
#include "app/models/folder_course_content_parent.h"
#include "app/models/my_course_data.h"
#include "app/models/app_categories_response.h"
#include "app/models/blogs_response.h"
#include "app/models/doubt_exam_response.h"
#include "app/models/doubt_response.h"
#include "app/models/doubt_teacher_response.h"
#include "app/models/feed_response.h"
#include "app/models/quick_links_response.h"
#include "app/models/test_series_data.h"
#include "app/models/sign_in_response.h"
#include "app/models/slider_response.h"
#include "app/models/telegram_response.h"
#include "app/models/user_walking_data_model.h"
#include "app/models/doubtnut_ask_response.h"
#include "app/models/presigned_url_response_model.h"
#include "app/core/errors/error_logger.h"
#include "app/base/logging_helper.h"
#include "app/models/firebase_details_response_model.h"
#include "app/models/json_list.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "app/api/doubt_client.h"
#include "app/config/configuration_model.h"
#include "app/models/add_doubt_comment_data.h"
#include "app/models/app_category_data.h"
#include "app/models/blog_data.h"
#include "app/models/brevanto_data.h"
#include "app/models/counselling_response_model.h"
#include "app/models/custom_response_model.h"
#include "app/models/doubt_data.h"
#include "app/models/doubt_exam_data.h"
#include "app/models/doubt_teacher_data.h"
#include "app/models/doubtnut_question_data.h"
#include "app/models/faq_response.h"
#include "app/models/feed_data.h"
#include "app/models/job_aler_list.h"
#include "app/models/otp_sign_in_response_model.h"
#include "app/models/payment_status_response_model.h"
#include "app/models/presigned_url_data.h"
#include "app/models/test_paper/quiz_questions_response.h"
#include "app/models/test_paper/quiz_rank_data.h"
#include "app/models/test_paper/test_attempt.h"
#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_maker_generate_questions_response.h"
#include "app/models/test_paper/test_question_paper_response.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/models/test_paper/test_section_response.h"
#include "app/models/quick_link_data.h"
#include "app/models/remote_firebase_data.h"
#include "app/models/search_response_model.h"
#include "app/models/sign_in_data.h"
#include "app/models/slider_data.h"
#include "app/models/social_link_model.h"
#include "app/models/telegram_data.h"
#include "app/models/testimonial_data.h"
#include "app/models/testimonial_response.h"
#include "app/models/update_response.h"
#include "app/models/user_profile.h"
#include "app/models/user_walk_data.h"

namespace app {

using Json = nlohmann::ordered_json;

namespace {

// Flattens a JSON object into name and text pairs, in the order of its members, since ordered_json
// keeps insertion order. Params that are not an object give an empty map, so such a request goes
// out without a query.
TextMap asTextMap(const Json& params) {
    TextMap map;
    if (params.is_object())
        for (const auto& [key, value] : params.items())
            map.entries.emplace_back(QString::fromStdString(key),
                                     QString::fromStdString(json::textForm(value)));
    return map;
}

// Stays empty when there is no body. failOtherAnswer() depends on that difference:
// BadRequestException takes the empty optional as it is, while CustomException gets an empty text
// in its place.
std::optional<Json> bodyMessage(const HttpAnswer& answer) {
    if (!answer.body) return std::nullopt;
    return json::optValue(*answer.body, "message");
}

// Each operation names the rule by which a refused answer is reported, and this picks the
// exception type and its message from that rule. For an answer with the status text "Not Found",
// the statusText rule throws a BadRequestException that carries "Not Found", while noMessage
// throws one without a message. It never returns, so exchange() needs no branch after it.
[[noreturn]] void failOtherAnswer(OtherAnswer rule, const HttpAnswer& answer) {
    const QString empty = u""_qs;
    switch (rule) {
        case OtherAnswer::statusText:
            throw BadRequestException(Json(answer.statusText.value_or(QString()).toStdString()), empty);
        case OtherAnswer::bodyAsMessage:
            throw BadRequestException(answer.body, empty);
        case OtherAnswer::bodyMessage:
            throw BadRequestException(bodyMessage(answer), empty);
        case OtherAnswer::noMessage:
            throw BadRequestException(std::nullopt, empty);
        case OtherAnswer::customMessage:
            throw CustomException(bodyMessage(answer).value_or(Json("")));
        case OtherAnswer::customEmpty:
            throw CustomException(Json(""));
    }
    // Reached when the rule holds a value outside the cases above. A [[noreturn]] function must
    // not run off its end, so this throw has to stay even though the switch names its cases.
    throw BadRequestException(std::nullopt, empty);
}

// A document from a file host may come as text; it is still JSON.
Json documentBody(const HttpAnswer& answer) {
    // No body gives JSON null, which the type checks of the callers then judge.
    if (!answer.body) return Json();
    if (answer.body->is_string()) {
        const auto& text = answer.body->get_ref<const std::string&>();
        // The false argument makes the parser return a discarded value instead of throwing. Text
        // that is not JSON therefore falls through to the last line and is returned as a string,
        // and the reader that follows decides what to do with it.
        Json parsed = Json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
    }
    return *answer.body;
}

// Stored only once it reads as app settings: a captive portal's page or a body cut short must not
// replace the copy that an offline start needs; it fails like any other bad answer.
Json appSettingsDocument(const HttpAnswer& answer) {
    // The checked document is the parsed one, so a body that came as text is later stored as a
    // JSON object and not as a quoted string.
    Json document = documentBody(answer);
    if (!LocalRepo::isAppSettingsDocument(document))
        throw JsonReadError("type error: the app settings document must be an object with a list of tiles");
    return document;
}

// An absent body is not an error at this point: it becomes JSON null, and the reader that gets it
// decides whether that is acceptable.
Json requireBody(const HttpAnswer& answer) { return answer.body.value_or(Json()); }

// A course's linked institute base, deciphered and ending in "/"; a value that deciphers to
// nothing stays absent, so no caller ever switches to a bare "/".
AllCourseData withApiUrl(AllCourseData course) {
    // A course without a linked institute skips the deciphering and keeps its record unchanged.
    // The result goes into apiUrl, and encipheredApiUrl stays as the server sent it.
    if (course.encipheredApiUrl) {
        const QString base = Security::decrypt(QString::fromStdString(*course.encipheredApiUrl));
        if (!base.isEmpty()) course.apiUrl = (base.endsWith(u'/') ? base : base + u'/').toStdString();
    }
    return course;
}

// Takes the list by value so that a caller can move it in, then replaces each record in place.
// Order and length stay the same.
std::vector<AllCourseData> withApiUrls(std::vector<AllCourseData> courses) {
    for (AllCourseData& course : courses) course = withApiUrl(std::move(course));
    return courses;
}

// fetch() with a long list read on a worker: course lists run to a thousand records.
template <typename T>
QCoro::Task<T> fetchOnWorker(NetworkHelper& helper, const ApiOperation& operation, Json params,
                             T (*read)(const Json&)) {
    // Both helper and operation are held by reference across this wait, so they must outlive the
    // task. exchange() still reads the operation after the reply has come, to judge the status.
    HttpAnswer answer = co_await helper.exchange(operation, std::move(params));
    Json body = std::move(answer.body).value_or(Json());
    // This pointer looks into body, so the list has to be measured before body is moved into the
    // lambda below. It must not be used after that move.
    const Json* data = json::member(body, "data");
    // A "data" that is missing or not a list counts as not large. Its reader still runs and
    // reports the wrong shape.
    const bool large = data && data->is_array() && data->size() >= platform::kWorkerRecords;
    // The lambda owns the body and holds a plain function pointer, so a read on a worker touches
    // nothing of the helper or of this coroutine's locals.
    auto readBody = [body = std::move(body), read] { return read(body); };
    co_return co_await platform::runOnWorkerWhen(large, std::move(readBody));
}

std::vector<AllCourseData> courseRecords(const Json& body) { return AllCourseResponse::fromJson(body).data; }

// The GUI thread only deciphers the linked bases (with the settings' keys, read there).
QCoro::Task<std::vector<AllCourseData>> fetchCourseList(NetworkHelper& helper, const ApiOperation& operation,
                                                        Json params) {
    // The records come back from fetchOnWorker() first, and withApiUrls() runs after that wait.
    // Keep it outside the reader: courseRecords may run on a worker, and the keys are read from
    // the settings.
    co_return withApiUrls(co_await fetchOnWorker(helper, operation, std::move(params), &courseRecords));
}

// The folder a record of only a parent id and an empty name stands for.
AllCourseData folderAt(const std::string& parentId) {
    // Goes through fromJson() so that the remaining fields get the same values as in a server
    // record that lacks them.
    return AllCourseData::fromJson(Json{{"parent_id", parentId}, {"course_name", ""}});
}

}  // namespace

// A null doubts pointer is allowed; doubtClient() then supplies a shared client. The review
// sign-in is registered only if the client has none, so later helpers on the same client leave the
// first callback in place. The callback captures the client and not this helper, because helpers
// can be short-lived copies, while the callback stays with the client.
NetworkHelper::NetworkHelper(MainNetworkClient& client, DoubtClient* doubts)
    : m_client(client), m_doubts(doubts) {
    if (!m_client.hasReviewSignIn())
        m_client.setReviewSignIn([c = &m_client] { return signInReviewAccount(c); });
}

// Returns a copy with its own base and leaves this helper's base as it was. Tasks started on the
// copy refer to that copy, so it must live until they are done; a co_await on the call in the same
// full expression keeps a temporary alive long enough.
NetworkHelper NetworkHelper::on(ApiBase base) const {
    NetworkHelper scoped(*this);
    scoped.m_base = base;
    return scoped;
}

// Runs from the callback that the constructor registers. It builds the login body from the fields
// in the environment, signs in through reviewUserLogin() and passes on just the token and the user
// id.
QCoro::Task<ApiEnvironment::ReviewCreds> NetworkHelper::signInReviewAccount(MainNetworkClient* client) {
    Params body = Params::object();
    for (const auto& [name, value] : client->environment().reviewLoginFields())
        body[name.toStdString()] = value.toStdString();
    // This second helper lives in the coroutine's frame until the login reply has been read. Its
    // constructor finds a sign-in already registered on the client and does not replace it.
    NetworkHelper helper(*client);
    const SignInData session = co_await helper.reviewUserLogin(std::move(body));
    co_return ApiEnvironment::ReviewCreds{QString::fromStdString(session.token),
                                          QString::fromStdString(session.userid)};
}

// The first caller with a given key sends the request, and later ones with the same key wait for
// its outcome, be it an answer or an exception. The key joins the operation's name, its path or
// address, the params, the base override and the headers with line breaks. With empty params, no
// override and no headers, it ends in "{}" and "-1".
QCoro::Task<HttpAnswer> NetworkHelper::send(const ApiOperation& op, Params params, TextMap extraHeaders,
                                            QString address) {
    // A second identical request while the first runs (a second tap on one action) joins it.
    std::string key = std::string(op.name) + '\n' + (op.path ? op.path : address.toStdString()) + '\n' +
                      params.dump() + '\n' + std::to_string(m_base ? static_cast<int>(*m_base) : -1);
    // Headers belong to the key because two calls that differ only in them may get different
    // answers and must not be joined.
    for (const auto& [name, value] : extraHeaders.entries) key += '\n' + (name + u':' + value).toStdString();
    // A local copy of the pointer keeps the map alive until the request ends, even if the helper
    // is gone by then.
    const std::shared_ptr<CallsInFlight> calls = m_calls;
    if (const auto running = calls->find(key); running != calls->end())
        co_return co_await CallInFlight::join(running->second);
    const auto call = std::make_shared<CallInFlight>();
    // The entry has to be in the map before sendNow() is awaited. An identical call that arrives
    // during the wait would otherwise find nothing to join and send a second request.
    calls->emplace(key, call);
    try {
        HttpAnswer answer =
            co_await sendNow(op, std::move(params), std::move(extraHeaders), std::move(address));
        // The entry leaves the map before the waiting callers are told. If one of them repeats the
        // request as soon as it resumes, it starts a new one and does not join a call that has
        // already ended.
        calls->erase(key);
        call->finish(answer);
        co_return answer;
    } catch (...) {
        // The same order as on success: first free the key, then hand the exception to the joined
        // callers. The rethrow gives it to the caller that sent the request, and a retry can start
        // afresh.
        calls->erase(key);
        call->fail(std::current_exception());
        throw;
    }
}

// Translates an operation and its params into the client's request options. It does not judge the
// status; that is left to exchange(), statusTest() or the caller of send().
QCoro::Task<HttpAnswer> NetworkHelper::sendNow(const ApiOperation& op, Params params, TextMap extraHeaders,
                                               QString address) {
    const ApiEnvironment& env = m_client.environment();
    RequestOptions options;
    options.skipHeaders = op.skipHeaders;
    options.disableAuthorization = op.noAuthorization;
    options.extraHeaders = std::move(extraHeaders);
    // The override from on() applies only to operations that declare ApiBase::current. An
    // operation declared with ApiBase::home keeps that base even on a helper scoped to testPass.
    const ApiBase base = m_base && op.base == ApiBase::current ? *m_base : op.base;
    // For other base values newBaseUrl stays unset, and the choice is left to the client.
    if (base == ApiBase::home)
        options.newBaseUrl = env.baseUrlAlias();
    else if (base == ApiBase::testPass)
        options.newBaseUrl = env.testPassApiBase();
    // Decides whether params travel in the query or in the body. GET and GET_RAW use the query, as
    // does an operation marked queryInPost. A PUT uses the query when it goes through request(),
    // but the body when it goes through requestWithResponse().
    const bool asQuery = op.mode == RequestType::GET || op.mode == RequestType::GET_RAW || op.queryInPost ||
                         (op.mode == RequestType::PUT && !op.viaRequestWithResponse);
    if (asQuery)
        options.queries = asTextMap(params);
    else
        options.body = params.is_object() ? std::move(params) : Json::object();
    // A fixed path wins over the address argument. Methods that pass a computed address therefore
    // depend on operations that declare no path; with one, the address would be ignored.
    const QString path = op.path ? QString::fromUtf8(op.path) : address;
    try {
        if (op.viaRequestWithResponse)
            co_return co_await m_client.requestWithResponse(op.mode, path, std::move(options));
        co_return co_await m_client.request(op.mode, path, std::move(options));
    } catch (const HttpClientError& error) {
        // Callers see FetchDataException and not the client's own error type, and
        // handleAppSettingsJson() relies on that to choose its fallback. The noLog flag silences
        // only the log line; the exception is still thrown.
        FetchDataException failure(error.answer, error.kind);
        if (!op.noLog) dLog(QString::fromUtf8(op.name) + u" - "_qs + failure.text());
        throw failure;
    }
}

// send() plus the status rule of the operation: whoever gets an answer from here knows that its
// status was accepted, and a refused one arrives as an exception.
QCoro::Task<HttpAnswer> NetworkHelper::exchange(const ApiOperation& op, Params params, TextMap extraHeaders,
                                                QString address) {
    HttpAnswer answer = co_await send(op, std::move(params), std::move(extraHeaders), std::move(address));
    // Status 200 passes, and so does the one extra status an operation may declare: with
    // alsoAccepted at 201, a 201 passes and a 202 fails. The test of alsoAccepted itself comes
    // first so that an operation without an extra status accepts 200 alone.
    if (answer.statusCode != 200 && !(op.alsoAccepted && answer.statusCode == op.alsoAccepted))
        failOtherAnswer(op.otherAnswer, answer);
    co_return answer;
}

// Uses send() and not exchange(), so a status other than 200 becomes false instead of an
// exception. A request that gets no usable answer still throws FetchDataException.
QCoro::Task<bool> NetworkHelper::statusTest(const ApiOperation& op, Params params) {
    const HttpAnswer answer = co_await send(op, std::move(params));
    co_return answer.statusCode == 200;
}

// --- Configuration, app settings, social links, cloud token ----------------------------------

QCoro::Task<ConfigurationModel> NetworkHelper::getConfiguration() {
    return fetch(
        ApiEndPoints::getConfiguration, Params::object(), +[](const Json& body) {
            return ConfigurationModel::fromServerJson(json::requireObject(body, "data"));
        });
}

// Returns whether the start of the app may go on, not whether the request succeeded. A standard
// exception from the steps below does not reach the caller: it is turned into text, and the cached
// document then decides the result.
QCoro::Task<bool> NetworkHelper::getAppSettings() {
    const ApiEnvironment& env = m_client.environment();
    // Where the tile document is switched off, or in review mode, this method has nothing that
    // could stop the start: it returns true both after a good reply and after a failed one.
    const bool useDocument = env.appSettingsEnabled() && !env.inReviewMode();
    QString failure;
    try {
        const HttpAnswer answer = co_await exchange(ApiEndPoints::getAppSettings);
        const Json body = requireBody(answer);
        const std::string socialLinksUrl = json::optText(body, "social_links_url").value_or(std::string());
        const std::string documentUrl = json::optText(body, "data").value_or(std::string());
        // Stored before the check on useDocument, so that getSocialLinkJson() gets its address
        // even where the tile document is not used. A reply without the field stores an empty
        // text, which that method takes as no links.
        LocalRepo::setSocialNetworksJsonUrl(socialLinksUrl);
        if (!useDocument) co_return true;
        // No address is a failure like the others: cached tiles still let the app go on.
        if (documentUrl.empty()) throw JsonReadError("the app settings address is empty");
        co_return co_await handleAppSettingsJson(QString::fromStdString(documentUrl));
    } catch (const std::exception& e) {
        // The text is kept past the handler because either of the two log entries below may need
        // it.
        failure = QString::fromUtf8(e.what());
    }
    if (!useDocument) co_return true;
    // A stored document is a cached copy even when its tile list is empty (an institute may have
    // no tiles): an offline start must not stop on it.
    const auto cachedTiles = LocalRepo::getAppSettingsData();
    // Only the lack of a stored document stops the start. A stored document with zero tiles
    // passes: it is logged as degraded with cached_tiles_count 0, and the method returns true.
    if (!LocalRepo::hasAppSettingsData()) {
        ErrorLogger::log(AppErrorCode::startup_appSettingsNoCache, {failure, QString(), {}});
        co_return false;
    }
    ErrorLogger::log(
        AppErrorCode::startup_appSettingsDegraded,
        {failure,
         QString(),
         {{u"cached_tiles_count"_qs, QVariant::fromValue(static_cast<qint64>(cachedTiles.size()))}}});
    co_return true;
}

// Brings the cached tile document up to date for the given address. It returns false only when
// neither the argument nor the store has an address; a bad status or an unusable document throws,
// and getAppSettings() catches that.
QCoro::Task<bool> NetworkHelper::handleAppSettingsJson(QString address) {
    const std::string stored = LocalRepo::getAppSettingsJsonUrl().value_or(std::string());
    // An empty argument means the address used last time.
    if (address.isEmpty()) address = QString::fromStdString(stored);
    if (address.isEmpty()) co_return false;
    // Fetched again only when its address changed or nothing is cached.
    if (stored == address.toStdString() && !LocalRepo::getAppSettingsData().empty()) co_return true;
    // C++ does not allow co_await inside a catch handler, so this flag carries the failure out to
    // where the fallback can be awaited.
    bool unreachable = false;
    HttpAnswer answer;
    try {
        // Calls send() and not exchange() so that the two kinds of failure stay apart: no usable
        // answer leads to the fallback operation, while an answer with a status other than 200 is
        // thrown below.
        answer = co_await send(ApiEndPoints::appSettingsDocument, Params::object(), {}, address);
    } catch (const FetchDataException&) {
        unreachable = true;
    }
    if (unreachable) co_return co_await _appSettingsFallback();
    if (answer.statusCode != 200) failOtherAnswer(OtherAnswer::statusText, answer);
    // The document is checked and stored before its address. If the check throws, the old address
    // stays, so the next call does not take the new one for already fetched and asks for it again.
    LocalRepo::setAppSettingsJsonData(appSettingsDocument(answer).dump());
    LocalRepo::setAppSettingsJsonUrl(address.toStdString());
    co_return true;
}

// Gets the document through an API operation when the file's own address cannot be reached. The
// address is not recorded here, so a new one is still tried on the next call although the cache is
// filled.
QCoro::Task<bool> NetworkHelper::_appSettingsFallback() {
    // A failure here reaches the caller, so that cached tiles still let the app go on.
    const HttpAnswer answer = co_await exchange(ApiEndPoints::appSettingsFallback);
    LocalRepo::setAppSettingsJsonData(appSettingsDocument(answer).dump());
    co_return true;
}

// Reads the address that getAppSettings() stored, and returns an empty list without a request when
// there is none. One unreadable entry fails the whole list, and since storing comes last, the
// links saved earlier then stay.
QCoro::Task<std::vector<SocialLinkModel>> NetworkHelper::getSocialLinkJson() {
    const QString address =
        QString::fromStdString(LocalRepo::getSocialNetworksJsonUrl().value_or(std::string()));
    if (address.isEmpty()) co_return {};
    const HttpAnswer answer = co_await exchange(ApiEndPoints::socialLinks, Params::object(), {}, address);
    const Json body = documentBody(answer);
    // documentBody() passes on text that is not JSON, and null for no body, so this check is what
    // stops both before the loop.
    if (!body.is_array()) throw JsonReadError("type error: the social links must be a list");
    std::vector<SocialLinkModel> links;
    links.reserve(body.size());
    for (const Json& entry : body) {
        links.push_back(SocialLinkModel::fromJson(entry));
        // The sort below dereferences position without a test, so an entry that lacks it must be
        // stopped here.
        if (!links.back().position)
            throw JsonReadError("type error: \"position\" must be an integer, but it is missing");
    }
    // A stable sort keeps the server's order among equal positions: 2, 1, 2 becomes 1, then the
    // first 2, then the second.
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& a, const auto& b) { return *a.position < *b.position; });
    // Also the links setting of the flavor; an empty list leaves the earlier one in place.
    LocalRepo::setSocialMediaLinks(links);
    co_return links;
}

QCoro::Task<QString> NetworkHelper::getFirebaseAuthToken() {
    return fetch(
        ApiEndPoints::getFirebaseAuthToken, Params::object(),
        +[](const Json& body) { return QString::fromStdString(json::requireText(body, "result")); });
}

QCoro::Task<RemoteFirebaseData> NetworkHelper::getClientFirebaseDetails(Params params) {
    return fetch(
        ApiEndPoints::getClientFirebaseDetails, std::move(params),
        +[](const Json& body) { return FirebaseDetailsResponseModel::fromJson(body).data; });
}

QCoro::Task<QString> NetworkHelper::sendAdminNotification(Params body) {
    return fetch(
        ApiEndPoints::sendAdminNotification, std::move(body),
        +[](const Json& reply) { return QString::fromStdString(json::requireText(reply, "message")); });
}

// --- Home content -----------------------------------------------------------------------------

QCoro::Task<std::optional<Json>> NetworkHelper::loadTestPass() {
    // The client adds the institute's own base as "client_api_url" to every test-pass request.
    const HttpAnswer answer = co_await exchange(ApiEndPoints::loadTestPass);
    // No body is read as an empty object and not as null, so it ends as "no test pass" below
    // instead of failing the object check.
    const Json body = answer.body.value_or(Json::object());
    json::requireObjectValue(body, "test pass response");
    const Json* data = json::member(body, "data");
    if (!data) co_return std::nullopt;
    // A missing "data" and an empty list both mean no test pass, but a "data" of another type is
    // an error. Of a longer list only the first entry is used.
    const Json& list = json::requireArray(body, "data");
    if (list.empty()) co_return std::nullopt;
    co_return json::requireObjectValue(list.front(), "test pass data");
}

QCoro::Task<std::vector<TestimonialData>> NetworkHelper::getTestimonials() {
    return fetch(
        ApiEndPoints::getTestimonials, Params{{"start", "-1"}},
        +[](const Json& body) { return TestimonialResponse::fromJson(body).data; });
}

QCoro::Task<JobAlerList> NetworkHelper::getJobAlertList(Params params) {
    return fetch(ApiEndPoints::getJobAlertList, std::move(params), &JobAlerList::fromJson);
}

QCoro::Task<CounsellingResponseModel> NetworkHelper::getCounsellingList(Params params) {
    return fetch(ApiEndPoints::getCounsellingList, std::move(params), &CounsellingResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::getTelegramLink(Params params) {
    return fetch(ApiEndPoints::getTelegramLink, std::move(params), &CustomResponseModel::fromJson);
}

// The reply's content is not used. Success is the absence of an exception, since exchange() throws
// on a status that the operation does not accept.
QCoro::Task<> NetworkHelper::addTestimonials(Params body) {
    co_await exchange(ApiEndPoints::addTestimonials, std::move(body));
}

// The headers go out with this one request only. They are also part of the key in send(), so two
// updates with different headers are not joined.
QCoro::Task<> NetworkHelper::updateUserAppCategory(Params body, TextMap headers) {
    co_await exchange(ApiEndPoints::updateUserAppCategory, std::move(body), std::move(headers));
}

QCoro::Task<CustomResponseModel> NetworkHelper::postHelp(Params body) {
    return fetch(ApiEndPoints::postHelp, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::postWalkingData(Params body) {
    return fetch(ApiEndPoints::postWalkingData, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<SearchResponseModel> NetworkHelper::getSearch(Params params) {
    return fetch(ApiEndPoints::getSearch, std::move(params), &SearchResponseModel::fromJson);
}

QCoro::Task<std::vector<SliderData>> NetworkHelper::getSlider(Params params) {
    return fetch(
        ApiEndPoints::getSlider, std::move(params), +[](const Json& body) {
            // An answer without a list has no banners, as an empty one.
            if (body.is_object() && !body.contains("data")) return std::vector<SliderData>{};
            // A reply that is not an object also comes here, because the test above asks for an
            // object first. contains() is false for such values, and without that first test they
            // would pass as an empty list of banners.
            return SliderResponse::fromJson(body).data;
        });
}

QCoro::Task<std::vector<AppCategoryData>> NetworkHelper::getAppCategories() {
    return fetch(
        ApiEndPoints::getAppCategories, Params::object(),
        +[](const Json& body) { return AppCategoriesResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<QuickLinkData>> NetworkHelper::getQuickLink(Params params) {
    return fetch(
        ApiEndPoints::getQuickLink, std::move(params),
        +[](const Json& body) { return QuickLinksResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<TestSeriesSubjectDataModel>> NetworkHelper::getTestSeriesSubjects(Params params) {
    return fetch(
        ApiEndPoints::getTestSeriesSubjects, std::move(params),
        +[](const Json& body) { return TestSeriesSubjectResponseModel::fromJson(body).data; });
}

QCoro::Task<std::vector<TelegramData>> NetworkHelper::getTelegram(Params params) {
    return fetch(
        ApiEndPoints::getTelegram, std::move(params),
        +[](const Json& body) { return TelegramResponse::fromJson(body).data; });
}

QCoro::Task<FaqResponse> NetworkHelper::getFaqs(Params params) {
    return fetch(ApiEndPoints::getFaqs, std::move(params), &FaqResponse::fromJson);
}

QCoro::Task<std::vector<FeedData>> NetworkHelper::getFeed(Params params) {
    return fetch(
        ApiEndPoints::getFeed, std::move(params),
        +[](const Json& body) { return FeedResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<BlogData>> NetworkHelper::getBlogs(Params params) {
    return fetch(
        ApiEndPoints::getBlogs, std::move(params),
        +[](const Json& body) { return BlogsResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<UserWalkData>> NetworkHelper::getWalkingRecord() {
    return fetch(
        ApiEndPoints::getWalkingRecord, Params::object(),
        +[](const Json& body) { return UserWalkingDataModel::fromJson(body).data; });
}

// --- Password, OTP and profile ----------------------------------------------------------------

namespace {

// The reader shared by userLogin() and reviewUserLogin(). A reply may parse and still carry no
// session, so the optional is tested before it is dereferenced; moving out of it is fine because
// reply is local.
SignInData sessionOf(const Json& body) {
    auto reply = SignInResponse::fromJson(body);
    if (!reply.data) throw JsonReadError("type error: \"data\" must be an object, but it is missing");
    return std::move(*reply.data);
}

}  // namespace

QCoro::Task<SignInData> NetworkHelper::userLogin(Params body) {
    return fetch(ApiEndPoints::userLogin, std::move(body), &sessionOf);
}

QCoro::Task<SignInData> NetworkHelper::reviewUserLogin(Params body) {
    return fetch(ApiEndPoints::reviewUserLogin, std::move(body), &sessionOf);
}

QCoro::Task<OtpSignInResponseModel> NetworkHelper::verifyOtp(Params params) {
    return fetch(ApiEndPoints::verifyOtp, std::move(params), &OtpSignInResponseModel::fromJson);
}

// Signs in and also reads which institute the account belongs to. It works on the reply itself and
// not through one model, because the session comes from the envelope's "data" and the institute
// from "app" beside it.
QCoro::Task<BrevantoSignIn> NetworkHelper::brevantoLogin(Params body) {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::brevantoLogin, std::move(body));
    const Json reply = requireBody(answer);
    const auto envelope = SignInResponse::fromJson(reply);
    // The body has a status of its own next to the HTTP one: an HTTP 200 whose body says 401 is a
    // refused sign-in. This test comes before the one on "data", so that a refusal shows the
    // server's message and not a complaint about a missing field.
    if (envelope.status != 200) throw UnauthorisedException(Json(envelope.message));
    // Everything is read and checked before the app is pointed at the institute.
    if (!envelope.data) throw JsonReadError("type error: \"data\" must be an object, but it is missing");
    const BrevantoData institute = BrevantoData::fromJson(json::requireObject(reply, "app"));
    // An institute without an address is let through unchecked, as there is nothing to switch to.
    // The deciphered base is a local for the check alone; the returned institute keeps the address
    // in the form the server sent.
    if (institute.apiUrl && !institute.apiUrl->empty()) {
        QString base = Security::decrypt(QString::fromStdString(*institute.apiUrl));
        if (!base.endsWith(u'/')) base += u'/';
        if (!LinkedBaseSwitch::isAcceptableBase(base))
            throw CustomException(Json(std::string("The institute's address is not a secure one")));
    }
    co_return BrevantoSignIn{*envelope.data, institute};
}

QCoro::Task<UserProfile> NetworkHelper::getUserProfile(Params params) {
    return fetch(
        ApiEndPoints::getUserProfile, std::move(params), +[](const Json& body) {
            // The profile arrives as a list, and its first entry is used. front() on an empty list
            // would be undefined behaviour, hence the test before it.
            const Json& list = json::requireArray(body, "data");
            if (list.empty())
                throw JsonReadError("type error: \"data\" must hold the profile, but it is empty");
            return UserProfile::fromJson(list.front());
        });
}

// Returns the whole answer and not a model, so the caller can look at the status and the body.
// exchange() has already thrown for statuses that the operation does not accept.
QCoro::Task<HttpAnswer> NetworkHelper::requestOtpForLogin(Params params) {
    return exchange(ApiEndPoints::requestOtpForLogin, std::move(params));
}

QCoro::Task<CustomResponseModel> NetworkHelper::resendOTPWithCall(Params body) {
    return fetch(ApiEndPoints::resendOTPWithCall, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<HttpAnswer> NetworkHelper::otpSignUp(Params body) {
    return exchange(ApiEndPoints::otpSignUp, std::move(body));
}

QCoro::Task<Json> NetworkHelper::verifyOtpForProfileUpdate(Params params) {
    return fetch(
        ApiEndPoints::verifyOtpForProfileUpdate, std::move(params),
        +[](const Json& body) { return json::requireObjectValue(body, "OTP check reply"); });
}

QCoro::Task<HttpAnswer> NetworkHelper::requestOtpForProfileUpdate(Params params) {
    return exchange(ApiEndPoints::requestOtpForProfileUpdate, std::move(params));
}

QCoro::Task<UpdateResponse> NetworkHelper::postUpdateProfile(Params body) {
    return fetch(ApiEndPoints::postUpdateProfile, std::move(body), &UpdateResponse::fromJson);
}

QCoro::Task<bool> NetworkHelper::checkExistingUser(QString value) {
    return fetch(
        ApiEndPoints::checkExistingUser, Params{{"email_or_phone", value.toStdString()}},
        +[](const Json& body) {
            const auto reply = CustomResponseModel::fromJson(body);
            // The value is not converted: true and false pass, while the text "true" or the number
            // 1 throws. An unclear reply is thus not mistaken for "no such user".
            if (!reply.data || !reply.data->is_boolean())
                throw JsonReadError("type error: \"data\" must be a boolean");
            return reply.data->get<bool>();
        });
}

QCoro::Task<CustomResponseModel> NetworkHelper::resetPasswordForBrevanto(Params params) {
    return fetch(ApiEndPoints::resetPasswordForBrevanto, std::move(params), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::brevantoResetPasswordVerifyOtp(Params params) {
    return fetch(ApiEndPoints::brevantoResetPasswordVerifyOtp, std::move(params),
                 &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::brevantoChangePassword(Params body) {
    return fetch(ApiEndPoints::brevantoChangePassword, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::resetPassword(Params params) {
    return fetch(ApiEndPoints::resetPassword, std::move(params), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::resetPasswordVerifyOtp(Params params) {
    return fetch(ApiEndPoints::resetPasswordVerifyOtp, std::move(params), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::changePassword(Params body) {
    return fetch(ApiEndPoints::changePassword, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<CustomResponseModel> NetworkHelper::disableAccount() {
    return fetch(ApiEndPoints::disableAccount, Params::object(), &CustomResponseModel::fromJson);
}

// --- Orders ---------------------------------------------------------------------------------

QCoro::Task<CustomResponseModel> NetworkHelper::cancelOrder(QString orderId) {
    // The order id goes into the address, so the params stay empty. The address takes effect only
    // because sendNow() falls back to it when an operation has no fixed path; getPaymentStatus()
    // works the same way.
    const HttpAnswer answer = co_await exchange(ApiEndPoints::cancelOrder, Params::object(), {},
                                                ApiEndPoints::cancelOrderWithFailedPaymentApi(orderId));
    co_return CustomResponseModel::fromJson(requireBody(answer));
}

QCoro::Task<PaymentStatusResponseModel> NetworkHelper::getPaymentStatus(QString orderId) {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::getPaymentStatus, Params::object(), {},
                                                ApiEndPoints::getPaymentStatusApi(orderId));
    co_return PaymentStatusResponseModel::fromJson(requireBody(answer));
}

// --- Videos -----------------------------------------------------------------------------------

QCoro::Task<std::vector<std::string>> NetworkHelper::getPlayedVideos(Params params) {
    return fetch(
        ApiEndPoints::getPlayedVideos, std::move(params), +[](const Json& body) {
            std::vector<std::string> ids;
            const Json* states = json::member(body, "data");
            // A "data" that is absent or is not an object, such as an empty list, means no
            // completed videos and is not an error. With {"7": 1, "8": "1", "9": 0} the result
            // holds only "7".
            if (!states || !states->is_object()) return ids;
            // The number 1 marks a completed video; the text "1" does not.
            for (const auto& [id, state] : states->items())
                if (state.is_number() && state == 1) ids.push_back(id);
            return ids;
        });
}

// --- Tests and quizzes -------------------------------------------------------------------------

QCoro::Task<Json> NetworkHelper::document(const ApiOperation& op, QString address) {
    // Fetches a JSON file from a full address and not through a model. documentBody() also accepts
    // a file that was delivered as text, which is why the question papers, solutions and answer
    // keys come through here.
    const HttpAnswer answer = co_await exchange(op, Params::object(), {}, std::move(address));
    co_return documentBody(answer);
}

QCoro::Task<std::vector<TestQuestionPaperResponse>> NetworkHelper::getQuestionPaper(QString address) {
    const Json body = co_await document(ApiEndPoints::getQuestionPaper, std::move(address));
    co_return TestQuestionPaperResponse::listFromJson(body);
}

QCoro::Task<std::vector<TestQuestionSolution>> NetworkHelper::getTestSolutions(QString address) {
    const Json body = co_await document(ApiEndPoints::getTestSolutions, std::move(address));
    co_return TestSolutionResponse::fromJson(body).data;
}

QCoro::Task<TestAnswerPaper> NetworkHelper::getTestAnswerUrl(QString address) {
    const HttpAnswer answer =
        co_await exchange(ApiEndPoints::getTestAnswerUrl, Params::object(), {}, std::move(address));
    const Json body = requireBody(answer);
    // Text is handed on unparsed, because TestAnswerPaper has a reader for raw JSON; a body that
    // is already parsed goes to the other one. This is why the method does not use document().
    if (body.is_string()) co_return TestAnswerPaper::fromRawJson(body.get_ref<const std::string&>());
    co_return TestAnswerPaper::fromJson(body);
}

QCoro::Task<Json> NetworkHelper::getOmrSolutionFromUrl(QString address) {
    const Json body = co_await document(ApiEndPoints::getOmrSolutionFromUrl, std::move(address));
    // The answer key is returned as plain JSON, so the check that it is a list is made here,
    // before a caller loops over it.
    co_return json::requireArrayValue(body, "answer key");
}

QCoro::Task<std::vector<SectionDetails>> NetworkHelper::getTestSectionList(Params params) {
    return fetch(
        ApiEndPoints::getTestSectionList, std::move(params),
        +[](const Json& body) { return TestSectionResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<QuizQuestionsData>> NetworkHelper::getQuizQuestions(Params params) {
    return fetch(
        ApiEndPoints::getQuizQuestions, std::move(params),
        +[](const Json& body) { return QuizQuestionsResponse::fromJson(body).data; });
}

QCoro::Task<QuizRankData> NetworkHelper::getQuizRank(Params params) {
    return fetch(
        ApiEndPoints::getQuizRank, std::move(params),
        +[](const Json& body) { return QuizRankResponse::fromJson(body).data; });
}

// Returns the state of the question after the toggle, as the server reports it under the
// question's id in "data". Missing, null or unreadable states count as false, so false does not
// tell "switched off" from "not reported"; a refused status throws.
QCoro::Task<bool> NetworkHelper::toggleQuestion(Params body, std::string questionId) {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::toggleQuestion, std::move(body));
    const Json* data = answer.body ? json::member(*answer.body, "data") : nullptr;
    if (!data || !data->is_object()) co_return false;
    const Json* state = json::member(*data, questionId);
    if (!state || state->is_null()) co_return false;
    // Going through text lets the number 1, the text "1" and the text " 1 " all count as set.
    const QString text = QString::fromStdString(json::textForm(*state)).trimmed();
    bool ok = false;
    // toLongLong() sets ok, and && evaluates its left side first, so ok is read after it has been
    // set. Text that is not a whole number yields 0 and gives false.
    co_return text.toLongLong(&ok) == 1 && ok;
}

QCoro::Task<bool> NetworkHelper::reportQuestion(Params body) {
    // A status other than 200 is reported as false here, whereas the neighbouring methods that use
    // exchange() throw.
    return statusTest(ApiEndPoints::reportQuestion, std::move(body));
}

QCoro::Task<TestAttempt> NetworkHelper::getEndTestAttemptResponse(Params body) {
    return fetch(
        ApiEndPoints::getEndTestAttemptResponse, std::move(body),
        +[](const Json& reply) { return EndTestAttemptResponse::fromJson(reply).data.testAttempt; });
}

QCoro::Task<TestMakerGenerateQuestionsResponse> NetworkHelper::generateTestMakerQuestions(Params body) {
    return fetch(
        ApiEndPoints::generateTestMakerQuestions, std::move(body),
        +[](const Json& reply) { return TestMakerGenerateQuestionsResponse::fromJson(reply); });
}

QCoro::Task<std::vector<Json>> NetworkHelper::getQuizTitlesDetails() {
    return fetch(
        ApiEndPoints::getQuizTitlesDetails, Params::object(), +[](const Json& body) {
            const Json& list = json::requireArray(body, "data");
            // Copies the entries, because list refers into body, which belongs to the caller of
            // this reader.
            return std::vector<Json>(list.begin(), list.end());
        });
}

QCoro::Task<std::vector<Json>> NetworkHelper::getSavedQuestion() {
    return fetch(
        ApiEndPoints::getSavedQuestion, Params::object(), +[](const Json& body) {
            const Json& list = json::requireArray(body, "data");
            // Each question is read into the model only to prove that it can be read, and the
            // result is dropped. The caller gets the original JSON, and one unreadable question
            // fails the whole list.
            for (const Json& question : list) (void)TestQuestionPaperResponse::fromJson(question);
            return std::vector<Json>(list.begin(), list.end());
        });
}

// --- Course catalogue -----------------------------------------------------------------------

QCoro::Task<std::vector<MyCourseData>> NetworkHelper::getMyCourse(Params params) {
    // The unary + turns the lambda into a plain function pointer. fetchOnWorker() takes its result
    // type from the pointer's type, and template deduction does not convert a lambda by itself.
    return fetchOnWorker(
        *this, ApiEndPoints::getMyCourse, std::move(params),
        +[](const Json& body) { return json::requireListOf<MyCourseData>(body, "data"); });
}

QCoro::Task<std::vector<CourseCategoryData>> NetworkHelper::getCourseCategories(Params params) {
    return fetch(
        ApiEndPoints::getCourseCategories, std::move(params),
        +[](const Json& body) { return CourseCategoryResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getFreePaidCourse(Params params) {
    return fetchCourseList(*this, ApiEndPoints::getFreePaidCourse, std::move(params));
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getRecentCourses() {
    return fetchCourseList(*this, ApiEndPoints::getRecentCourses, Params::object());
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getFolderLevelCourses(Params params) {
    return fetchCourseList(*this, ApiEndPoints::getFolderLevelCourses, std::move(params));
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getFreeFolderLevelCourses(Params params) {
    return fetchCourseList(*this, ApiEndPoints::getFreeFolderLevelCourses, std::move(params));
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getFilterFolderLevelCourses(Params params) {
    return fetchCourseList(*this, ApiEndPoints::getFilterFolderLevelCourses, std::move(params));
}

// Goes one level up in two requests: the first asks for the parent's id, the second lists the
// courses under that parent. A first reply with parent_id 57 leads to a query with "57"; one
// without the field leads to "-1". If the first request fails, the second is not sent.
QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getFolderLevelCoursesParent(Params params) {
    const HttpAnswer parent = co_await exchange(ApiEndPoints::getParentFolderCourses, std::move(params));
    // A parent that is not named is the top of the tree.
    const Json body = requireBody(parent);
    const Json* parentId = json::member(body, "parent_id");
    Params children{{"parent_id", parentId ? json::textForm(*parentId) : std::string("-1")}};
    co_return co_await fetchCourseList(*this, ApiEndPoints::getFolderLevelCourses, std::move(children));
}

// Finds the parent of a folder with the same operation as getFolderLevelCoursesParent(), but
// returns the parent's own record and not its children. Failed requests throw, because the
// exchange is outside the try block below.
QCoro::Task<AllCourseData> NetworkHelper::getCurrentFolderParentId(QString currentFolderId) {
    Params query{{"current_folder_id", currentFolderId.toStdString()}};
    const HttpAnswer answer = co_await exchange(ApiEndPoints::getParentFolderCourses, std::move(query));
    const Json body = requireBody(answer);
    const Json* parentId = json::member(body, "parent_id");
    const std::string parentText = parentId ? json::textForm(*parentId) : std::string("-1");
    // The top of the tree gets a record made up from its id alone, and "data" is not looked at.
    if (parentText == "-1") co_return folderAt("-1");
    try {
        // at(0) throws on an empty list, where front() would be undefined. The handler catches
        // that as well as an unreadable record, so the caller still gets a folder with the right
        // parent id to go up to, only without its name.
        co_return withApiUrl(AllCourseData::fromJson(json::requireArray(body, "data").at(0)));
    } catch (const std::exception&) {
        co_return folderAt(parentText);
    }
}

namespace {
std::vector<CourseRecordData> contentList(const Json& body) {
    return CourseRecordResponse::fromJson(body).data;
}
}  // namespace

// A parent_id of "-1" takes two requests: the first lists the top level, and the second lists what
// is under its first record. If that record has the id 12, the second request carries "12" and the
// other params unchanged. An empty top level ends after the first request; other parent ids need
// just one.
QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getFolderLevelCoursesContent(Params params) {
    const Json* parentId = json::member(params, "parent_id");
    if (parentId && json::textForm(*parentId) == "-1") {
        // params is copied here and not moved, because the second request needs it again. The
        // comparison above uses the text form, so the number -1 and the text "-1" are treated
        // alike.
        const std::vector<CourseRecordData> root =
            co_await fetch(ApiEndPoints::getFolderLevelCoursesContent, params, &contentList);
        if (root.empty()) co_return {};
        // This overwrites the value that parentId points to, so the comparison with "-1" must be
        // finished before it. A record without an id sends an empty text.
        params["parent_id"] = root.front().id ? json::textForm(*root.front().id) : std::string();
    }
    co_return co_await fetch(ApiEndPoints::getFolderLevelCoursesContent, std::move(params), &contentList);
}

// Combines two requests, one after the other: the list of bonus courses, of which the first is
// kept, and the content of the given course and folder. Without a bonus course it throws before
// the content is asked for, so a result always has a course.
QCoro::Task<BonusEpisodesData> NetworkHelper::getBonusEpisodes(QString courseId, QString folderId) {
    Params courseQuery{{"start", "-1"}, {"exam_id", ""}};
    std::vector<AllCourseData> courses =
        co_await fetchCourseList(*this, ApiEndPoints::getBonusEpisodesCourses, std::move(courseQuery));
    if (courses.empty()) throw CustomException(Json(std::string("No bonus course")));
    Params contentQuery{
        {"parent_id", folderId.toStdString()}, {"course_id", courseId.toStdString()}, {"start", "-1"}};
    BonusEpisodesData episodes;
    episodes.courseRecords =
        co_await fetch(ApiEndPoints::getBonusEpisodesContent, std::move(contentQuery), &contentList);
    episodes.allCourses = std::move(courses.front());
    co_return episodes;
}

QCoro::Task<std::vector<CourseRecordData>> NetworkHelper::getCourseDemoContent(Params params) {
    return fetch(ApiEndPoints::getCourseDemoContent, std::move(params), &contentList);
}

QCoro::Task<std::optional<std::vector<ContentParentData>>> NetworkHelper::getContentFolderParent(
    Params params) {
    return fetch(
        ApiEndPoints::getContentFolderParent, std::move(params),
        +[](const Json& body) { return FolderCourseContentParent::fromJson(body).data; });
}

QCoro::Task<CourseLiveUpcomingData> NetworkHelper::getFolderCourseLive(Params params) {
    return fetch(
        ApiEndPoints::getFolderCourseLive, std::move(params),
        +[](const Json& body) { return CourseLiveUpcomingResponse::fromJson(body).data; });
}

QCoro::Task<std::optional<AllCourseData>> NetworkHelper::getFolderCourseById(Params params) {
    return fetch(
        ApiEndPoints::getFolderCourseById, std::move(params),
        +[](const Json& body) -> std::optional<AllCourseData> {
            // An empty list means that the course was not found and gives an empty optional. The
            // lambda's return type is spelled out because its two returns have different types,
            // which deduction would reject.
            const Json& list = json::requireArray(body, "data");
            if (list.empty()) return std::nullopt;
            return withApiUrl(AllCourseData::fromJson(list.front()));
        });
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getAllCourse(Params params) {
    return fetchCourseList(*this, ApiEndPoints::getAllCourse, std::move(params));
}

QCoro::Task<std::vector<CourseSubCategoryDataModel>> NetworkHelper::getCourseSubCategories(Params params) {
    return fetch(
        ApiEndPoints::getCourseSubCategories, std::move(params),
        +[](const Json& body) { return CourseSubCategoryResponseModel::fromJson(body).data; });
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getCourseById(Params params) {
    return fetch(
        ApiEndPoints::getCourseById, std::move(params), +[](const Json& body) {
            // This operation must deliver its reply as unparsed text, since fromRawJson() does the
            // parsing. A reply that arrives as an object or a list is refused here instead of
            // failing inside get().
            if (!body.is_string()) throw JsonReadError("course by id: the reply is not the expected text");
            return withApiUrls(CourseByIdResponseModel::fromRawJson(body.get<std::string>()).data);
        });
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getCourseVideosForDashboard() {
    return fetchCourseList(*this, ApiEndPoints::getCourseVideosForDashboard, Params::object());
}

QCoro::Task<std::vector<AllCourseData>> NetworkHelper::getLinkedCourses() {
    return fetchCourseList(*this, ApiEndPoints::getLinkedCourses, Params{{"start", "-1"}});
}

QCoro::Task<InstructorResponseModel> NetworkHelper::getInstructorsList(Params params) {
    return fetch(ApiEndPoints::getInstructorsList, std::move(params), &InstructorResponseModel::fromJson);
}

// Returns the whole response and not just its list, for callers that need its other fields. The
// list is moved out, gets its linked bases and is moved back.
QCoro::Task<AllCourseResponse> NetworkHelper::getSubFolderCourses(Params params) {
    return fetch(
        ApiEndPoints::getSubFolderCourses, std::move(params), +[](const Json& body) {
            AllCourseResponse reply = AllCourseResponse::fromJson(body);
            reply.data = withApiUrls(std::move(reply.data));
            return reply;
        });
}

// --- Presigned upload -----------------------------------------------------------------------

QCoro::Task<std::optional<PresignedUrlData>> NetworkHelper::getFileUploadPathfromPresignedUrl(Params params) {
    // The first half of an upload: the reply supplies the signed address for uploadFile(). The
    // result can be empty, so a caller has to test it before going on.
    return fetch(
        ApiEndPoints::presignedUploadUrl, std::move(params),
        +[](const Json& body) { return PresignedUrlResponseModel::fromJson(body).data; });
}

// Sends the file's bytes to presignedUrl with a PUT and, on success, returns actualUrl unchanged;
// that one is not requested here. A file that cannot be opened throws before a connection is made.
QCoro::Task<QString> NetworkHelper::uploadFile(QString presignedUrl, QString filePath, QString actualUrl,
                                               QString contentType) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw CustomException(
            Json((u"Cannot read "_qs + filePath + u": "_qs + file.errorString()).toStdString()));
    // The whole file is held in memory, in this coroutine's frame, until the upload has ended.
    const QByteArray bytes = file.readAll();
    // A plain client of its own: the store gets no API header, and its answers no session rule.
    QNetworkAccessManager plain;
    QNetworkRequest req{QUrl(presignedUrl)};
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is not a stored file.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt counts this limit from the last byte moved, so a slow upload that still makes progress is
    // not cut off.
    req.setTransferTimeout(m_client.environment().transferTimeoutMs());
    req.setRawHeader("Content-Type", contentType.toUtf8());
    // The manager above is a local that must live until its reply has finished. Awaiting here
    // keeps both in the frame for that long.
    const HttpAnswer answer =
        co_await HttpReplyReader::finish(plain.put(req, bytes), m_client.environment().maxAnswerBytes());
    // The whole 2xx range counts as stored, so 200 and 204 pass. A 302 fails here, since redirects
    // are not followed.
    if (answer.statusCode < 200 || answer.statusCode > 299)
        throw CustomException(Json("Upload failed with status code: " + std::to_string(answer.statusCode)));
    dLog(u"Upload successful. Final URL: "_qs + actualUrl);
    co_return actualUrl;
}

// --- Doubts -----------------------------------------------------------------------------------

DoubtClient& NetworkHelper::doubtClient() const {
    // A client given to the constructor comes first. Otherwise one is made on the first call and
    // used by the later calls of all helpers; it is never deleted, so a request that is still
    // running cannot lose it.
    if (m_doubts) return *m_doubts;
    static auto* shared = new DoubtClient(std::make_shared<AppApiEnvironment>());
    return *shared;
}

// Goes through the DoubtClient and not through send(), so identical calls are not joined and the
// operation table is not used. For that reason it repeats two steps of the usual path itself:
// turning HttpClientError into FetchDataException, and checking the status.
QCoro::Task<DoubtnutQuestionData> NetworkHelper::postDoubt(Params params) {
    HttpAnswer answer;
    try {
        answer = co_await doubtClient().request(u"post/doubtnut_ask"_qs, asTextMap(params));
    } catch (const HttpClientError& error) {
        FetchDataException failure(error.answer, error.kind);
        dLog(u"postDoubt - "_qs + failure.text());
        throw failure;
    }
    // Only 200 is accepted here; other statuses are reported with their status text.
    if (answer.statusCode != 200) failOtherAnswer(OtherAnswer::statusText, answer);
    DoubtnutQuestionData question = DoubtnutAskResponse::fromJson(requireBody(answer)).data;
    dLog(u"postViewAnswer - Success - "_qs + QString::fromStdString(question.toJson().dump()));
    co_return question;
}

// The result is never false: a refused status leaves as an exception from exchange(). Callers must
// handle the exception and not just test the value; addcomment() behaves the same.
QCoro::Task<bool> NetworkHelper::addDoubt(Params body) {
    co_await exchange(ApiEndPoints::addDoubt, std::move(body));
    co_return true;
}

QCoro::Task<bool> NetworkHelper::deleteDoubt(Params body) {
    // Unlike addDoubt(), a refused deletion comes back as false and not as an exception.
    return statusTest(ApiEndPoints::deleteDoubt, std::move(body));
}

QCoro::Task<bool> NetworkHelper::addcomment(Params body) {
    co_await exchange(ApiEndPoints::addcomment, std::move(body));
    co_return true;
}

QCoro::Task<std::vector<DoubtData>> NetworkHelper::getdoubt(Params params) {
    return fetch(
        ApiEndPoints::getdoubt, std::move(params),
        +[](const Json& body) { return DoubtResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<AddDoubtCommentData>> NetworkHelper::getDoubtComment(Params params) {
    return fetch(
        ApiEndPoints::getDoubtComment, std::move(params),
        +[](const Json& body) { return AddDoubtCommentResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<DoubtExamData>> NetworkHelper::getDoubtExam(Params params) {
    return fetch(
        ApiEndPoints::getDoubtExam, std::move(params),
        +[](const Json& body) { return DoubtExamResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<DoubtTeacherData>> NetworkHelper::getDoubtTecher(Params params) {
    return fetch(
        ApiEndPoints::getDoubtTecher, std::move(params),
        +[](const Json& body) { return DoubtTeacherResponse::fromJson(body).data; });
}

}  // namespace app
