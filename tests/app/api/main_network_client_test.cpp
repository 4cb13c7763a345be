/*
 * Checks what the network client sends and what it makes of the answers, mostly by sending to a
 * local sandbox server and reading back the last recorded request. The tests steer the client
 * through env, which it consults for each request, so a field changed between two calls shows in
 * the second one. The entries request and requestWithResponse place the caller's fields
 * differently and differ in how they report failures. From request, an HttpClientError carries the
 * answer when a status caused it, and no answer when a time-out or the size limit did.
 */
#include "app/api/main_network_client.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/support/api_test_fixture.h"
#include "app/api/bad_request_exception.h"
#include "app/api/custom_network_exception.h"
#include "app/api/security.h"
#include "app/base/logging_helper.h"

namespace app::api_test {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::await;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class MainNetworkClientTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        // Matches any method and path, so a test can send to a made-up path. A route that a test
        // adds for a specific path is still the one that answers there.
        server.addRoute("*", "*", sandbox::SandboxResponse::envelope(200, "ok", nullptr));
    }
};

TEST_F(MainNetworkClientTest, SendsTheSevenHeadersInOrderWithAFreshlySignedStamp) {
    env->auth = u"tok-1"_qs;
    env->userId = u"42"_qs;
    await(client.request(RequestType::GET, u"get/x"_qs));
    const auto sent = lastRequest();

    EXPECT_EQ(apiHeaderNames(sent),
              (std::vector<std::string>{"Auth-Key", "Client-Service", "Authorization", "User-ID", "ios_token",
                                        "x-tenant-app-version", "Device-Type"}));
    EXPECT_EQ(sent.header("Auth-Key"), "vlmrcls");
    EXPECT_EQ(sent.header("Client-Service"), "Quilo");
    EXPECT_EQ(sent.header("Authorization"), "tok-1");
    EXPECT_EQ(sent.header("User-ID"), "42");
    EXPECT_EQ(sent.header("x-tenant-app-version"), "231");
    EXPECT_EQ(sent.header("Device-Type"), "ios");

    const QString token = QString::fromStdString(sent.header("ios_token").value_or(""));
    // The header holds the encrypted text without its initialization vector, while decrypt expects
    // both joined by ":", so the signing vector is appended in Base64 first.
    const QString plain =
        Security::decrypt(token + u':' + QString::fromLatin1(env->keys.signingIv.toBase64()), env->keys);
    // The stamp is compared as exact text: the order of the keys counts, and both values are
    // strings, not numbers.
    EXPECT_EQ(plain.toStdString(), R"({"timestamp":"1765000000123","is_ios":"1"})");

    // The same millisecond signs the same stamp; the next one another.
    await(client.request(RequestType::GET, u"get/x"_qs));
    // Equal tokens mean that nothing but the clock and the keys goes into the signature, with no
    // random part added for each request.
    EXPECT_EQ(lastRequest().header("ios_token"), sent.header("ios_token"));
    env->now += 1;
    await(client.request(RequestType::GET, u"get/x"_qs));
    EXPECT_NE(lastRequest().header("ios_token"), sent.header("ios_token"));
}

TEST_F(MainNetworkClientTest, NoStoredSessionSendsEmptyValues) {
    await(client.request(RequestType::GET, u"get/x"_qs));
    const auto sent = lastRequest();
    // The header is present with an empty value. A missing header would be an empty optional,
    // which does not equal "".
    EXPECT_EQ(sent.header("Authorization"), "");
    EXPECT_EQ(sent.header("User-ID"), "");
}

// The first fields choose the call to make; the rest say what the server must have received.
struct ModeCase {
    const char* name;
    bool withResponse;  // requestWithResponse instead of request
    RequestType mode;
    const char* method;
    bool linkedFields;  // query carries the linked-course fields
    bool callerQuery;   // query carries the caller's fields
    const char* body;   // "none", "form" or the JSON text
};

TEST_F(MainNetworkClientTest, EachModeComposesUrlQueryAndBodyAsTabled) {
    // A linked course id is what makes the linked fields go out. The home address from alias
    // travels with it, while the request itself goes to the linked base.
    env->linkedCourseId = u"77"_qs;
    env->alias = u"https://home.example/"_qs;  // the linked base is the sandbox
    // The two entries differ for the same mode: request puts the query on a POST and drops the
    // body of a PUT, while requestWithResponse sends no query on a POST and sends the body of a
    // PUT as JSON.
    const std::vector<ModeCase> cases{
        {"request GET", false, RequestType::GET, "GET", true, true, "none"},
        {"request GET_RAW", false, RequestType::GET_RAW, "GET", true, true, "none"},
        {"request POST", false, RequestType::POST, "POST", true, true, "form"},
        {"request POST_RAW", false, RequestType::POST_RAW, "POST", false, false,
         R"({"name":"Asha","n":"2"})"},
        {"request PUT", false, RequestType::PUT, "PUT", true, true, "none"},
        {"withResponse GET", true, RequestType::GET, "GET", false, true, "none"},
        {"withResponse GET_RAW", true, RequestType::GET_RAW, "GET", false, true, "none"},
        {"withResponse POST", true, RequestType::POST, "POST", false, false, "form"},
        {"withResponse POST_RAW", true, RequestType::POST_RAW, "POST", false, false,
         R"({"name":"Asha","n":"2"})"},
        {"withResponse PUT", true, RequestType::PUT, "PUT", false, false, R"({"name":"Asha","n":"2"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestOptions options;
        // The value holds "&", "=", "+", a space and a non-ASCII letter, so it comes back whole
        // only if each of them was encoded for the query.
        options.queries = {{u"q"_qs, u"a&b=c+d é"_qs}};
        // Each row gets the same query and body, so a row expecting "none" proves that the mode
        // drops the body, not that none was given.
        options.body = {{"name", "Asha"}, {"n", "2"}};
        // GET_RAW takes a complete address, where the other modes take a path to be appended to
        // the base.
        const QString path = c.mode == RequestType::GET_RAW ? url("get/raw") : u"get/raw"_qs;
        if (c.withResponse)
            await(client.requestWithResponse(c.mode, path, options));
        else
            await(client.request(c.mode, path, options));
        const auto sent = lastRequest();

        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, "/get/raw");
        Pairs query;
        // The query is compared in order: the caller's field comes first and the linked fields
        // follow it.
        if (c.callerQuery) query.emplace_back("q", "a&b=c+d é");
        if (c.linkedFields) {
            query.emplace_back("lc_app_api_url", "https://home.example/");
            query.emplace_back("linked_course_id", "77");
        }
        EXPECT_EQ(sent.query, query);

        const std::string body = c.body;
        const std::string type = sent.header("Content-Type").value_or("");
        if (body == "none") {
            EXPECT_TRUE(sent.body.empty()) << sent.body;
        } else if (body == "form") {
            // Only the start of the type is compared, because the multipart boundary follows it.
            EXPECT_EQ(type.rfind("multipart/form-data", 0), 0u) << type;
            // Stops the test on a wrong count, since the lines below index into the parts.
            ASSERT_EQ(sent.multipart.size(), 2u);
            EXPECT_EQ(sent.multipart[0].name, "name");
            EXPECT_EQ(sent.multipart[0].content, "Asha");
            EXPECT_EQ(sent.multipart[1].content, "2");
        } else {
            EXPECT_EQ(type, "application/json");
            // An exact text comparison: the keys keep the caller's order and "2" stays a string.
            EXPECT_EQ(sent.body, body);
        }
    }
}

TEST_F(MainNetworkClientTest, PutWithResponseSendsAnEmptyObjectForNoBody) {
    await(client.requestWithResponse(RequestType::PUT, u"put/x"_qs));
    // An empty JSON body is still sent as an object, so the server has valid JSON to parse.
    EXPECT_EQ(lastRequest().body, "{}");
}

TEST_F(MainNetworkClientTest, LinkedCourseFieldsReplaceCallerValuesAndFollowANewBase) {
    env->linkedCourseId = u"77"_qs;
    RequestOptions options;
    // The caller's course id "1" gives way to 77 but keeps its first place, "start" stays second,
    // and the missing lc_app_api_url is added at the end.
    options.queries = {{u"linked_course_id"_qs, u"1"_qs}, {u"start"_qs, u"0"_qs}};
    // Replaces the base for this one request: base + "other/" + "get/x" arrives as /other/get/x.
    options.newBaseUrl = env->base + u"other/"_qs;
    await(client.request(RequestType::GET, u"get/x"_qs, options));
    const auto sent = lastRequest();
    EXPECT_EQ(sent.path, "/other/get/x");
    EXPECT_EQ(
        sent.query,
        (Pairs{{"linked_course_id", "77"}, {"start", "0"}, {"lc_app_api_url", env->alias.toStdString()}}));
}

TEST_F(MainNetworkClientTest, TestPassBaseCarriesTheHomeBaseUnlessTheCallerSetOne) {
    env->testPassBase = env->base + u"tp/"_qs;
    env->alias = u"https://home.example/"_qs;
    RequestOptions options;
    // Naming the test-pass base as the new base is what adds client_api_url; the "other/" base in
    // the test above did not get it.
    options.newBaseUrl = env->testPassBase;
    await(client.request(RequestType::GET, u"get/passes"_qs, options));
    auto sent = lastRequest();
    EXPECT_EQ(sent.path, "/tp/get/passes");
    EXPECT_EQ(sent.query, (Pairs{{"client_api_url", "https://home.example/"}}));
    EXPECT_TRUE(sent.header("Auth-Key").has_value());  // the test-pass API is one of ours

    // Here the caller's value wins, and the field is not added a second time. The linked-course
    // fields work the other way round and replace what the caller set.
    options.queries = {{u"client_api_url"_qs, u"mine"_qs}};
    await(client.request(RequestType::GET, u"get/passes"_qs, options));
    EXPECT_EQ(lastRequest().query, (Pairs{{"client_api_url", "mine"}}));
}

TEST_F(MainNetworkClientTest, ExtraHeadersReplaceInPlaceAndDisabledAuthorizationGoes) {
    env->auth = u"tok"_qs;
    env->userId = u"9"_qs;
    RequestOptions options;
    // The three cases differ: Client-Service exists and changes its value in second place,
    // user_app_category is new and goes to the end, and Authorization is dropped because disabling
    // it is stronger than an extra header.
    options.extraHeaders = {{u"Client-Service"_qs, u"Other"_qs},
                            {u"user_app_category"_qs, u"[3, 7]"_qs},
                            {u"Authorization"_qs, u"extra"_qs}};
    options.disableAuthorization = true;
    await(client.request(RequestType::GET, u"get/x"_qs, options));
    const auto sent = lastRequest();
    EXPECT_EQ(apiHeaderNames(sent),
              (std::vector<std::string>{"Auth-Key", "Client-Service", "User-ID", "ios_token",
                                        "x-tenant-app-version", "Device-Type", "user_app_category"}));
    EXPECT_EQ(sent.header("Client-Service"), "Other");
    EXPECT_FALSE(sent.header("Authorization").has_value());
    EXPECT_EQ(sent.header("User-ID"), "9");
}

// The last two fields are the header values that must arrive at the server.
struct ReviewCase {
    const char* name;
    bool reviewMode;
    const char* storedToken;
    bool skipHeaders;
    const char* authorization;
    const char* userId;
};

TEST_F(MainNetworkClientTest, ReviewModeLaysTheReviewPairOverAStoredToken) {
    // The pair is already there, so no sign-in is needed and the cases test only when it is
    // applied.
    env->review = ApiEnvironment::ReviewCreds{u"review-tok"_qs, u"900"_qs};
    env->userId = u"42"_qs;
    // The review pair replaces the user's values when review mode is on, the stored token is not
    // blank and the headers are not skipped. Each of the last three rows breaks one of these
    // conditions and sends the user's own id 42.
    const std::vector<ReviewCase> cases{
        {"review mode with a token", true, "tok", false, "review-tok", "900"},
        {"review mode, headers skipped", true, "tok", true, "tok", "42"},
        // A blank token is the user's own; it arrives empty, as the server trims header values.
        {"review mode, blank token", true, "  ", false, "", "42"},
        {"outside review mode", false, "tok", false, "tok", "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env->reviewMode = c.reviewMode;
        env->auth = QString::fromUtf8(c.storedToken);
        RequestOptions options;
        options.skipHeaders = c.skipHeaders;
        await(client.request(RequestType::GET, u"get/x"_qs, options));
        const auto sent = lastRequest();
        EXPECT_EQ(sent.header("Authorization"), c.authorization);
        EXPECT_EQ(sent.header("User-ID"), c.userId);
        // The pair overwrites the values in place, so Authorization remains the third header.
        EXPECT_EQ(apiHeaderNames(sent)[2], "Authorization");  // order unchanged
    }
}

TEST_F(MainNetworkClientTest, ReviewAccountSignsInOnceAndAFailedSignInFailsTheRequest) {
    env->reviewMode = true;
    env->auth = u"tok"_qs;
    int signIns = 0;
    // The hook reads this flag by reference, so one hook can refuse the first sign-in and grant
    // the next.
    bool fail = true;
    client.setReviewSignIn([&]() -> QCoro::Task<ApiEnvironment::ReviewCreds> {
        ++signIns;
        if (fail) throw std::runtime_error("refused");
        co_return ApiEnvironment::ReviewCreds{u"rt"_qs, u"7"_qs};
    });

    try {
        await(client.request(RequestType::GET, u"get/x"_qs));
        ADD_FAILURE() << "the request went out without the review pair";
    } catch (const CustomNetworkException& e) {
        // The hook's own "refused" does not reach the caller, who gets the general text under a
        // different exception type.
        EXPECT_EQ(e.text(), u"Some error occured"_qs);
    }
    // Nothing was sent with the user's own token instead, and no pair was kept, so the next
    // request has to sign in again.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(env->review.has_value());

    fail = false;
    await(client.request(RequestType::GET, u"get/x"_qs));
    await(client.request(RequestType::GET, u"get/x"_qs));
    // Three requests make two sign-ins: the refused one and the successful one. The last request
    // reuses the pair.
    EXPECT_EQ(signIns, 2);
    EXPECT_EQ(lastRequest().header("Authorization"), "rt");
}

TEST_F(MainNetworkClientTest, A401FromTheApiCallsTheHookOncePerAnswerAndIsMadeUp) {
    server.addRoute("GET", "get/secret", sandbox::SandboxResponse::json({{"message", "no"}}, 401));
    int calls = 0;
    client.setSessionExpired([&] { ++calls; });

    // The call returns instead of throwing. The server's message "no" is dropped: the caller gets
    // status 401, a text set by the client and no body.
    const HttpAnswer first = await(client.request(RequestType::GET, u"get/secret"_qs));
    EXPECT_EQ(first.statusCode, 401);
    EXPECT_EQ(first.statusText, u"Unauthorized - Session expired"_qs);
    EXPECT_FALSE(first.body.has_value());
    EXPECT_EQ(calls, 1);

    // An absolute address on the API's host counts too.
    await(client.request(RequestType::GET_RAW, url("get/secret")));
    // The hook runs once more for the second 401; it is not limited to one call in the client's
    // lifetime.
    EXPECT_EQ(calls, 2);

    // With no hook set the answer is still made up.
    client.setSessionExpired({});
    EXPECT_EQ(await(client.request(RequestType::GET, u"get/secret"_qs)).statusCode, 401);
}

TEST_F(MainNetworkClientTest, AnotherHostGetsNoApiHeadersAndNo401Rule) {
    server.addRoute("GET", "doc/secret", sandbox::SandboxResponse::json({{"message", "no"}}, 401));
    // A token is stored on purpose: the empty header list below shows that it is not sent to the
    // other host.
    env->auth = u"tok"_qs;
    int calls = 0;
    client.setSessionExpired([&] { ++calls; });
    // The same sandbox reached under another host name. The client goes by the name in the
    // address, so one server can play both the API and a foreign host.
    const QString foreign = u"http://localhost:%1/"_qs.arg(server.port());

    await(client.request(RequestType::GET_RAW, foreign + u"doc/x"_qs));
    const auto sent = lastRequest();
    EXPECT_TRUE(apiHeaderNames(sent).empty());

    try {
        await(client.request(RequestType::GET_RAW, foreign + u"doc/secret"_qs));
        ADD_FAILURE() << "a foreign 401 was made up";
    } catch (const HttpClientError& e) {
        // Outside the API a 401 is an ordinary failure: it is thrown, and the real answer comes
        // with it. Checked with ASSERT, as the next line reads the answer.
        ASSERT_TRUE(e.answer.has_value());
        EXPECT_EQ(e.answer->statusCode, 401);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(MainNetworkClientTest, WithResponseGetFailsOnAnyStatusButTwoHundred) {
    // 201 counts as success in HTTP, but this entry takes it as a bad request.
    server.addRoute("GET", "get/created", sandbox::SandboxResponse::envelope(201, "made", nullptr));
    try {
        await(client.requestWithResponse(RequestType::GET, u"get/created"_qs));
        ADD_FAILURE();
    } catch (const BadRequestException& e) {
        // The text is the server's reason phrase with a space before it, and the space is part of
        // what is compared.
        EXPECT_EQ(e.text(), u" Created"_qs);
    }
}

TEST_F(MainNetworkClientTest, AStalledAnswerEndsAtTheTransferTimeout) {
    auto slow = sandbox::SandboxResponse::envelope(200, "late", nullptr);
    // Fifteen times the 200 ms limit set below, so a slow machine does not blur which of the two
    // comes first.
    slow.delay = std::chrono::milliseconds(3000);
    server.addRoute("GET", "get/slow", slow);
    env->timeoutMs = 200;
    try {
        await(client.request(RequestType::GET, u"get/slow"_qs));
        ADD_FAILURE();
    } catch (const HttpClientError& e) {
        // No answer in the error is how a caller tells a time-out from a refused status.
        EXPECT_FALSE(e.answer.has_value());
    }
}

// Answers every connection with a 32 MB body that declares no length and keeps flowing, so the
// transfer timeout never fires: only the size limit stops it early.
class EndlessBodyServer : public QTcpServer {
public:
    // Uses signals on the test's own thread, so it serves data only while an await keeps the event
    // loop running.
    EndlessBodyServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The socket frees itself once the peer is gone, and the feed timer, being its
                // child, goes with it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // Waits for the blank line that ends the request head. The property marks the
                    // connection as answered, so later data cannot start a second response and a
                    // second timer.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answering").toBool())
                        return;
                    socket->setProperty("answering", true);
                    // There is no Content-Length, so the client cannot refuse the size in advance,
                    // and the body ends only when the connection closes.
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
                    auto* feed = new QTimer(socket);
                    // The count lives inside the handler, which must be mutable to change it, and
                    // so each connection has its own.
                    connect(feed, &QTimer::timeout, socket, [socket, sent = qint64(0)]() mutable {
                        // Pauses while 1 MB or more is still unsent, so a slow reader does not
                        // make the whole body pile up in memory.
                        if (socket->bytesToWrite() >= 1024 * 1024) return;
                        // After 128 pieces of 256 KB the server hangs up, so the test ends even if
                        // the client sets no limit of its own.
                        if (sent >= 32 * 1024 * 1024) {
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(QByteArray(256 * 1024, ' '));
                        sent += 256 * 1024;
                    });
                    feed->start(1);
                });
            }
        });
        // No port is given, so the system picks a free one; base() reads it back and is useful
        // only after this call.
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
    }
    QString base() const { return u"http://127.0.0.1:%1/"_qs.arg(serverPort()); }
};

// The line of a request is built only for a log that keeps it: an installed one gets the line of
// each request, through either entry.
TEST_F(MainNetworkClientTest, AnInstalledLogGetsTheLineOfEachRequest) {
    QStringList lines;
    // The hook is global and holds a reference to the local list. It has to be replaced before the
    // test returns, or a later log line would write to a list that is gone.
    dLogHook() = [&lines](const QString& line) { lines << line; };
    RequestOptions options;
    options.queries.set(u"page"_qs, u"3"_qs);
    await(client.request(RequestType::GET, u"get/logged"_qs, std::move(options)));
    await(client.requestWithResponse(RequestType::GET, u"get/logged_too"_qs));
    dLogHook() = [](const QString&) {};
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    // The logged line includes the query fields, not just the path.
    EXPECT_TRUE(lines[0].contains(u"get/logged"_qs) && lines[0].contains(u"page"_qs))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(u"get/logged_too"_qs)) << lines[1].toStdString();
}

// A small answer is read on the caller's thread and a large one on a worker: either way the body
// comes whole, parsed when it is JSON (whatever the type's case) and as its text when it is not.
TEST_F(MainNetworkClientTest, AnswersOfEitherSizeReadWholeAsJsonOrText) {
    // 2 KB and 300 KB, chosen to fall on either side of the size at which reading moves to a
    // worker.
    const std::string small(2 * 1024, 's'), large(300 * 1024, 'l');
    const struct {
        const char* path;
        sandbox::SandboxResponse response;
        std::optional<std::string> data;  // the JSON's "data", else the body is this text
        std::string text;
    } cases[] = {
        {"get/small_json", sandbox::SandboxResponse::envelope(200, "ok", small), small, {}},
        {"get/large_json", sandbox::SandboxResponse::envelope(200, "ok", large), large, {}},
        {"get/upper_json", sandbox::SandboxResponse::text(R"({"data":"x"})", "Application/JSON"), "x", {}},
        {"get/small_text", sandbox::SandboxResponse::text(small), std::nullopt, small},
        {"get/large_text", sandbox::SandboxResponse::text(large), std::nullopt, large},
    };
    // Added after the catch-all route of SetUp, which would otherwise answer these paths with an
    // empty envelope.
    for (const auto& c : cases) server.addRoute("GET", c.path, c.response);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpAnswer answer = await(client.request(RequestType::GET, QString::fromUtf8(c.path)));
        ASSERT_TRUE(answer.body.has_value());
        if (c.data) {
            ASSERT_TRUE(answer.body->is_object());
            EXPECT_EQ(answer.body->value("data", std::string()), *c.data);
        } else {
            // A body that is not JSON still arrives in the same field, held as a JSON string.
            ASSERT_TRUE(answer.body->is_string());
            EXPECT_EQ(answer.body->get<std::string>(), c.text);
        }
    }
}

TEST_F(MainNetworkClientTest, AnAnswerPastTheSizeLimitFailsAsIfNoneCame) {
    // The limit is 65536 bytes. The 102400 byte text is over it by itself, while 61440 bytes leave
    // 4096 for the envelope around the small one.
    env->maxBytes = 64 * 1024;
    const std::string big(100 * 1024, 'x');
    server.addRoute("GET", "get/big", sandbox::SandboxResponse::envelope(200, "ok", big));
    server.addRoute("GET", "get/small",
                    sandbox::SandboxResponse::envelope(200, "ok", std::string(60 * 1024, 'x')));
    // The declared length is over the limit.
    try {
        await(client.request(RequestType::GET, u"get/big"_qs));
        ADD_FAILURE() << "a 100 KB answer passed a 64 KB limit";
    } catch (const HttpClientError& e) {
        // The server did answer 200, but the caller sees an error without an answer, the same as
        // after a time-out.
        EXPECT_FALSE(e.answer.has_value());
    }
    // Under the limit, it reads as ever.
    const HttpAnswer small = await(client.request(RequestType::GET, u"get/small"_qs));
    EXPECT_EQ(small.statusCode, 200);
    EXPECT_EQ(small.body.value_or(Json()).value("data", std::string()).size(), 60u * 1024);

    // No length declared: stopped as the bytes pass the limit.
    EndlessBodyServer endless;
    // Requests now go to the endless server instead of the sandbox, under the same 64 KB limit,
    // which the first 256 KB piece already exceeds.
    env->base = env->alias = endless.base();
    try {
        await(client.request(RequestType::GET, u"get/endless"_qs));
        ADD_FAILURE() << "an endless answer was taken";
    } catch (const HttpClientError& e) {
        EXPECT_FALSE(e.answer.has_value());
    }
}

}  // namespace
}  // namespace app::api_test
