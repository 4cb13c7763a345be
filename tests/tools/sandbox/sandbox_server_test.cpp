/*
 * Sends real HTTP requests over loopback and checks both ends: the answer the client receives and
 * the request the server has recorded. Most tests write JSON routes or files into a temporary
 * folder, start a new SandboxServer on a free port, send requests and then read the recorded list.
 * Routes also come from addRoute() and mount(), and several tests settle which one answers when
 * more than one fits. The last test goes below that layer and loads a CapturingHttpServer with
 * more connections than it has workers.
 */
#include <QHttpMultiPart>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "sandbox_test_client.h"
#include "tools/sandbox/capturing_http_server.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

using nlohmann::ordered_json;
using sandbox::Fields;
using sandbox::SandboxResponse;
using sandbox::SandboxServer;
using sandbox_test::send;
using sandbox_test::writeFile;

// Googletest builds a new object for each test, so neither folders, routes nor recorded requests
// carry over from one test to the next.
class SandboxServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running. Without a valid directory the
    // path would be empty and folder() would create its folders in the working directory.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    std::filesystem::path folder(const std::string& name) const {
        auto path = std::filesystem::path(temp.path().toStdString()) / name;
        std::filesystem::create_directories(path);
        return path;
    }

    // Loads `data` (when given), starts on a free port.
    void start(const std::filesystem::path& data = {}) {
        server = std::make_unique<SandboxServer>(data);
        server->start();
    }

    // Call start() first, since server is null until then. The base URL ends in a slash, so paths
    // are given without a leading one.
    QString url(const std::string& path) const { return QString::fromStdString(server->baseUrl() + path); }

    // A missing message reads as an empty string, but a body that is not JSON throws and so fails
    // the test.
    static std::string messageOf(const QByteArray& body) {
        return ordered_json::parse(body.toStdString()).value("message", "");
    }

    QTemporaryDir temp;
    // Declared after temp so that it is destroyed first: the server is gone before its data folder
    // is deleted.
    std::unique_ptr<SandboxServer> server;
};

TEST_F(SandboxServerTest, AnswersAFixtureAndRecordsTheRequestAsSent) {
    const auto data = folder("data");
    writeFile(data, "configuration.json", R"({
        "method": "GET", "path": "get/configuration",
        "headers": {"X-Served-By": "sandbox", "Cache-Control": "no-store"},
        "body": {"status": 200, "message": "Configuration", "data": {"SHOW_TESTIMONIALS": "1", "A_KEY": "0"}}
    })");
    start(data);

    // The names mix capitals, lower case, hyphens and an underscore on purpose: they must be
    // recorded as spelled, not normalised.
    const sandbox_test::RawHeaders sent{{"Auth-Key", "abcdefg"},      {"Client-Service", "Quilo"},
                                        {"Authorization", "token-1"}, {"User-ID", "42"},
                                        {"ios_token", "c2lnbmVk+/="}, {"x-tenant-app-version", "100"},
                                        {"Device-Type", "ios"}};
    // In a query both %20 and + stand for a space, so q has to be recorded as "a b c".
    const auto reply = send("GET", url("get/configuration?start=0&course_id=7&q=a%20b+c"), sent);

    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("X-Served-By"), "sandbox");
    EXPECT_EQ(reply.header("Cache-Control"), "no-store");
    EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));
    const auto body = ordered_json::parse(reply.body.toStdString());
    // ordered_json keeps members in the order they were parsed and dump() adds no spaces, so a
    // plain text comparison also proves the order.
    EXPECT_EQ(body.dump(),
              R"({"status":200,"message":"Configuration","data":{"SHOW_TESTIMONIALS":"1","A_KEY":"0"}})")
        << "member order is kept";

    const auto recorded = server->requests();
    ASSERT_EQ(recorded.size(), 1u);
    const auto& request = recorded.front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/get/configuration");
    EXPECT_EQ(request.query, (Fields{{"start", "0"}, {"course_id", "7"}, {"q", "a b c"}}));
    // The client's own headers (Host, Connection, ...) come between; ours keep their order.
    Fields ours;
    // Walks the recorded list in its own order and keeps the names that were sent. Names are
    // compared exactly, so a header recorded in another case would drop out and fail the
    // comparison below.
    for (const auto& [name, value] : request.headers) {
        for (const auto& [sentName, sentValue] : sent) {
            if (name == sentName.toStdString()) ours.emplace_back(name, value);
        }
    }
    Fields expected;
    for (const auto& [name, value] : sent) expected.emplace_back(name.toStdString(), value.toStdString());
    EXPECT_EQ(ours, expected);
    // Lookup ignores case, although the stored name keeps its capitals.
    EXPECT_EQ(request.header("user-id"), "42");
}

TEST_F(SandboxServerTest, RecordsFormMultipartAndJsonBodies) {
    start();
    // An empty method fits any: this single route answers the POST requests and the PUT below.
    server->addRoute("", "post/*", SandboxResponse::envelope(200, "ok", nullptr));

    auto reply =
        send("POST", url("post/updateprofile"), {{"Content-Type", "application/x-www-form-urlencoded"}},
             "name=Asha+K&phone=99%2B1&empty=");
    EXPECT_EQ(reply.status, 200);

    // Dashes, a NUL and blank lines inside the content would trip a parser that splits on lines or
    // treats the part as a C string.
    static constexpr char kFile[] = "%PDF-1.4\r\n--\0binary\r\n\r\nend";
    // The explicit size carries the bytes past the NUL, where a length taken from the pointer
    // alone would stop. One is subtracted for the terminator that sizeof counts.
    const QByteArray fileBytes(kFile, sizeof kFile - 1);  // the NUL inside is part of the file
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart text;
    text.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="mobile")");
    text.setBody("9999900000");
    QHttpPart file;
    // The semicolon stands inside the quotes, so it belongs to the file name and must not end the
    // parameter.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   R"(form-data; name="paper"; filename="answers; final.pdf")");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf");
    file.setBody(fileBytes);
    multipart->append(text);
    multipart->append(file);
    reply = send("POST", url("post/uploadanswer?test_id=3"), {}, {}, multipart);
    EXPECT_EQ(reply.status, 200);

    reply = send("PUT", url("post/createorderv2"), {{"Content-Type", "application/json"}},
                 R"({"course_id":"7","items":[1,2]})");
    EXPECT_EQ(reply.status, 200);

    const auto recorded = server->requests();
    ASSERT_EQ(recorded.size(), 3u);

    EXPECT_EQ(recorded[0].method, "POST");
    // The form holds decoded values: Asha+K becomes "Asha K" and 99%2B1 becomes "99+1". A field
    // with no value is kept as an empty string, and body still has the text as it was sent.
    EXPECT_EQ(recorded[0].form, (Fields{{"name", "Asha K"}, {"phone", "99+1"}, {"empty", ""}}));
    EXPECT_EQ(recorded[0].body, "name=Asha+K&phone=99%2B1&empty=");

    const auto& upload = recorded[1];
    EXPECT_EQ(upload.query, (Fields{{"test_id", "3"}}));
    ASSERT_EQ(upload.multipart.size(), 2u);
    // A plain text part has neither file name nor content type, so both stay empty.
    EXPECT_EQ(upload.multipart[0], (sandbox::MultipartField{"mobile", "", "", "9999900000"}));
    EXPECT_EQ(upload.multipart[1], (sandbox::MultipartField{"paper", "answers; final.pdf", "application/pdf",
                                                            fileBytes.toStdString()}));
    EXPECT_EQ(upload.param("mobile"), "9999900000");
    EXPECT_EQ(upload.param("paper"), std::nullopt) << "file parts are not parameters";
    EXPECT_NE(upload.body.find("9999900000"), std::string::npos) << "the raw multipart body is kept";

    EXPECT_EQ(recorded[2].method, "PUT");
    EXPECT_EQ(ordered_json::parse(recorded[2].body),
              ordered_json::parse(R"({"course_id":"7","items":[1,2]})"));
    // The form is filled from urlencoded bodies only; a JSON body is left for the reader to parse.
    EXPECT_TRUE(recorded[2].form.empty());
}

TEST_F(SandboxServerTest, ParameterMatchedRoutesAnswerPerValue) {
    const auto data = folder("data");
    // The specific routes come first in the file: a matching parameter outranks file order.
    writeFile(data, "login.json", R"([
        {"method": "POST", "path": "post/login", "match": {"mobile": "9999900000"},
         "body": {"status": 200, "message": "existing"}},
        {"method": "POST", "path": "post/login", "body": {"status": 200, "message": "new"}},
        {"path": "get/course*", "match": {"id": 7}, "body": {"message": "course 7"}},
        {"path": "get/course*", "body": {"message": "any course"}},
        {"path": "get/coursedetails", "body": {"message": "exact path"}},
        {"path": "get/saved", "match": {"User-ID": "4209"}, "status": 500, "body": {"message": "down"}},
        {"path": "get/saved", "body": {"message": "saved"}}
    ])");
    start(data);

    // Each call builds a new object on the heap, since every request needs a body of its own. It
    // has no parent, and the pointer is handed straight to send().
    const auto multipartWith = [](const QByteArray& mobile) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="mobile")");
        part.setBody(mobile);
        multipart->append(part);
        return multipart;
    };
    struct Case {
        const char* name;
        QByteArray verb;
        std::string path;
        QByteArray form;  // urlencoded body, when not multipart
        // When set, the request goes out as multipart; when this and form are both empty, it has
        // no body.
        QByteArray multipartMobile;
        int status;
        // Empty means that the message is not checked, as for the 404.
        std::string message;
    };
    // The course cases show the ranking. get/courselist?id=7 fits both prefix routes and the
    // matching id decides; with id=8 only the plain one is left. get/coursedetails?id=7 fits all
    // three course routes, and the exact path wins even over the matching id. The number 7 in the
    // fixture equals the text 7 in the query.
    const std::vector<Case> cases{
        {"known number, multipart", "POST", "post/login", {}, "9999900000", 200, "existing"},
        {"new number, multipart", "POST", "post/login", {}, "9111100000", 200, "new"},
        {"known number, form", "POST", "post/login", "mobile=9999900000", {}, 200, "existing"},
        {"known number, query", "POST", "post/login?mobile=9999900000", {}, {}, 200, "existing"},
        {"wrong method", "GET", "post/login?mobile=9999900000", {}, {}, 404, ""},
        {"prefix with parameter", "GET", "get/courselist?id=7", {}, {}, 200, "course 7"},
        {"prefix without parameter", "GET", "get/courselist?id=8", {}, {}, 200, "any course"},
        {"exact path beats prefix", "GET", "get/coursedetails?id=7", {}, {}, 200, "exact path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox_test::RawHeaders headers;
        // Only the form needs its type set here. For multipart Qt writes the header itself,
        // because it must name the boundary.
        if (!c.form.isEmpty())
            headers.append(
                qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        const auto reply = send(c.verb, url(c.path), headers, c.form,
                                c.multipartMobile.isEmpty() ? nullptr : multipartWith(c.multipartMobile));
        EXPECT_EQ(reply.status, c.status);
        if (!c.message.empty()) {
            EXPECT_EQ(messageOf(reply.body), c.message);
        }
    }

    // A request with no parameter of the name is told by its header (any case); a parameter of
    // the name comes first.
    struct HeaderCase {
        std::string path;
        QByteArray name, value;
        int status;
    };
    // Status 500 marks the route with the match, 200 the plain one. In the last case the header
    // would match 4209, but the parameter 42 is looked at first and does not, so the plain route
    // answers.
    for (const auto& c : std::vector<HeaderCase>{{"get/saved", "User-ID", "4209", 500},
                                                 {"get/saved", "user-id", "4209", 500},
                                                 {"get/saved", "User-ID", "42", 200},
                                                 {"get/saved?User-ID=42", "User-ID", "4209", 200}}) {
        SCOPED_TRACE(c.path + " " + c.name.toStdString() + ": " + c.value.toStdString());
        const auto reply = send("GET", url(c.path), {qMakePair(c.name, c.value)});
        EXPECT_EQ(reply.status, c.status);
    }
}

TEST_F(SandboxServerTest, LaterRoutesAndDataSetsOverrideEarlierOnes) {
    const auto base = folder("base");
    writeFile(base, "a_configuration.json", R"({"path": "get/configuration", "body": {"message": "a"}})");
    writeFile(base, "b_configuration.json", R"({"path": "get/configuration", "body": {"message": "b"}})");
    writeFile(base, "other.json", R"({"path": "get/other", "body": {"message": "base other"}})");
    const auto second = folder("second");
    // This path starts with a slash and the earlier ones do not, yet it replaces them: both
    // spellings name the same route.
    writeFile(second, "configuration.json",
              R"({"path": "/get/configuration", "body": {"message": "second"}})");
    start(base);

    EXPECT_EQ(messageOf(send("GET", url("get/configuration")).body), "b") << "files load in name order";

    // Loading into a running server adds to its routes and drops none: get/other still answers
    // from the first folder.
    server->loadFixtures(second);
    EXPECT_EQ(messageOf(send("GET", url("get/configuration")).body), "second");
    EXPECT_EQ(messageOf(send("GET", url("get/other")).body), "base other");

    // Added last, so it outranks the routes of both folders for the same path.
    server->addRoute("GET", "get/configuration", SandboxResponse::json({{"message", "test"}}, 200));
    EXPECT_EQ(messageOf(send("GET", url("get/configuration")).body), "test");
}

TEST_F(SandboxServerTest, HandlerRoutesAnswerWithLogic) {
    start();
    server->addRoute("POST", "post/echo", [](const sandbox::RecordedRequest& request) {
        // The status given to envelope() is used twice, as the HTTP status and as the status
        // member of the body; both are checked below.
        auto response = SandboxResponse::envelope(201, "echo " + request.param("name").value_or("?"),
                                                  {{"method", request.method}});
        response.headers.emplace_back("X-Handled", "yes");
        return response;
    });
    // The return type has to be written out: a body that only throws would be deduced as void and
    // would not fit a handler.
    server->addRoute("GET", "get/broken", [](const sandbox::RecordedRequest&) -> SandboxResponse {
        throw std::runtime_error("no such record");
    });

    auto reply = send("POST", url("post/echo?name=Ravi"));
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.header("X-Handled"), "yes");
    EXPECT_EQ(reply.body.toStdString(), R"({"status":201,"message":"echo Ravi","data":{"method":"POST"}})");

    // An exception in a handler costs only that request: the client gets a 500 with the
    // exception's text in the message, and the request is still recorded.
    reply = send("GET", url("get/broken"));
    EXPECT_EQ(reply.status, 500);
    EXPECT_NE(messageOf(reply.body).find("no such record"), std::string::npos);
    EXPECT_EQ(server->requests().size(), 2u);
}

TEST_F(SandboxServerTest, UnmatchedRequestsAnswer404WithAnEnvelopeAndAreRecorded) {
    start();
    const auto reply = send("DELETE", url("get/nothing?x=1"));
    EXPECT_EQ(reply.status, 404);
    const auto body = ordered_json::parse(reply.body.toStdString());
    EXPECT_EQ(body["status"], 404);
    // The message names the method and the path but leaves out the query.
    EXPECT_EQ(body["message"], "No sandbox route for DELETE /get/nothing");
    EXPECT_TRUE(body["data"].is_null());

    // Returns as soon as the given number of requests is recorded, or false when the time runs out
    // first.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(1)));
    EXPECT_EQ(server->requests().front().query, (Fields{{"x", "1"}}));
}

TEST_F(SandboxServerTest, ServesFilesByPathInsideTheFilesFolderOnly) {
    const auto data = folder("data");
    writeFile(data, "settings.json", R"({"path": "get/appsettingsurlv2",
        "body": {"status": 200, "data": "{{base_url}}files/papers/paper 1.json"}})");
    writeFile(data, "files/papers/paper 1.json", R"({"questions": []})");
    std::string media(100 * 1024, '\0');
    // The bytes step by 7 modulo 256, so they take every value, NUL included, and neighbours
    // differ. A range served from a slightly wrong offset shows up: byte 1000 is 7000 % 256 = 88
    // and byte 1001 is 95.
    for (std::size_t i = 0; i < media.size(); ++i) media[i] = static_cast<char>(i * 7);
    writeFile(data, "files/media/clip.mp4", media);
    // Lies directly above the files folder, so the paths with dots below lead to a file that
    // exists. Their 404 then means the path was refused, not that nothing was there.
    writeFile(data, "secret.json", R"({"path": "never/served", "text": "SECRET"})");
    start(data);

    // The address handed out is absolute and points back at this server.
    const auto address =
        ordered_json::parse(send("GET", url("get/appsettingsurlv2")).body.toStdString())["data"];
    // The port is not known when the fixture is written, so the placeholder can be filled in only
    // by the running server.
    EXPECT_EQ(address, server->baseUrl() + "files/papers/paper 1.json");
    // The file name contains a space, which a request line cannot carry as it is, so the file has
    // to be looked up by the decoded path.
    auto reply = send("GET", QString::fromStdString(address.get<std::string>()));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"questions": []})");
    EXPECT_TRUE(reply.header("Content-Type").startsWith("application/json"));

    // Both ends of a byte range are included: 1000-1009 is ten bytes.
    reply = send("GET", url("files/media/clip.mp4"), {{"Range", "bytes=1000-1009"}});
    EXPECT_EQ(reply.status, 206);
    EXPECT_EQ(reply.body.toStdString(), media.substr(1000, 10));
    EXPECT_EQ(reply.header("Content-Type"), "video/mp4");
    reply = send("GET", url("files/media/clip.mp4"));
    EXPECT_EQ(reply.body.size(), static_cast<qsizetype>(media.size()));

    // Paths that would leave the folder are not files; sent raw, past any client normalising.
    httplib::Client raw("127.0.0.1", server->port());
    // Covers plain dots, dots written as %2e, dots after a real subfolder, no file name at all,
    // and a second slash. With the last, the rest reads as an absolute path, and joining that to a
    // folder with std::filesystem would discard the folder.
    for (const char* path : {"/files/../secret.json", "/files/%2e%2e/secret.json",
                             "/files/papers/../../secret.json", "/files/", "/files//etc/passwd"}) {
        SCOPED_TRACE(path);
        const auto result = raw.Get(path);
        // Without an answer the result holds no response, so it must be tested before it is used.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        EXPECT_EQ(result->body.find("SECRET"), std::string::npos);
    }
}

TEST_F(SandboxServerTest, RefusesAPortInUseAndCanRestart) {
    start();
    const int port = server->port();
    SandboxServer second;
    // A requested port is taken literally: start() throws when it is in use and does not move to
    // another.
    EXPECT_THROW(second.start(port), std::runtime_error);

    // The port has to be released before the same number can be bound again. Routes can be added
    // while the server is stopped and are served after the restart.
    server->stop();
    server->addRoute("GET", "get/ping", SandboxResponse::text("pong"));
    server->start(port);
    EXPECT_EQ(server->port(), port);
    EXPECT_EQ(send("GET", url("get/ping")).body, "pong");
}

TEST_F(SandboxServerTest, DelaysAnswersAndStopCutsADelayShort) {
    const auto data = folder("data");
    writeFile(data, "slow.json", R"([{"path": "get/slow", "delay_ms": 150, "body": {}},
                                     {"path": "get/stuck", "delay_ms": 60000, "body": {}}])");
    start(data);

    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(send("GET", url("get/slow")).status, 200);
    // Only the lower bound is checked, because a busy machine can add any amount of time.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

    // The port is copied into the thread, so the thread never touches the server object while it
    // is being stopped. The outcome of the call is ignored, as the stop may cut it off.
    std::thread client([port = server->port()] {
        httplib::Client cli("127.0.0.1", port);
        cli.Get("/get/stuck");
    });
    // The count is two because get/slow was recorded before. A request is recorded before its
    // delay begins, so this returns while the second answer is still held back.
    ASSERT_TRUE(server->waitForRequests(2, std::chrono::seconds(5)));
    started = std::chrono::steady_clock::now();
    server->stop();
    client.join();
    // The join is part of the measured time. The limit is half of the 60 second delay, so waiting
    // the delay out would fail, while a slow machine still has room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_FALSE(server->isRunning());
}

TEST_F(SandboxServerTest, RecordsConcurrentRequestsFromManyConnections) {
    start();
    server->addRoute("GET", "get/item", SandboxResponse::envelope(200, "ok", nullptr));
    constexpr int kThreads = 8;
    constexpr int kEach = 10;
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < kThreads; ++t) {
        // The loop variable t is captured by value, since it changes while the threads run;
        // everything else is shared by reference and outlives them through the joins below.
        clients.emplace_back([&, t] {
            httplib::Client cli("127.0.0.1", server->port());  // keep-alive: one connection each
            for (int i = 0; i < kEach; ++i) {
                // Gives each request its own number from 0 to 79 and names its thread in a header.
                // Thread 3 sends 34 as its fifth request.
                const auto result = cli.Get("/get/item?n=" + std::to_string(t * kEach + i),
                                            {{"X-Thread", std::to_string(t)}});
                if (result && result->status == 200) ++answered;
            }
        });
    }
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered, kThreads * kEach);
    ASSERT_TRUE(server->waitForRequests(kThreads * kEach, std::chrono::seconds(5)));

    std::set<std::string> seen;
    for (const auto& request : server->requests()) {
        const auto n = std::stoi(request.queryValue("n").value());
        // Dividing by kEach recovers the sender: 34 / 10 is 3. A header mixed in from a request
        // handled at the same time would not fit.
        EXPECT_EQ(request.header("X-Thread"), std::to_string(n / kEach)) << "headers stay with their request";
        seen.insert(*request.queryValue("n"));
    }
    // The set drops duplicates, so a size of 80 means that each number was recorded.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));

    server->clearRequests();
    EXPECT_TRUE(server->requests().empty());
    // The count starts again from zero after clearing, so with no new request the wait runs out
    // and returns false.
    EXPECT_FALSE(server->waitForRequests(1, std::chrono::milliseconds(20)));
}

TEST_F(SandboxServerTest, MountedHandlersTakeTheirPrefixAndCanStream) {
    start();
    // Also fits the path requested below. The mounted handler has to win, or the body would be
    // "route".
    server->addRoute("GET", "live/*", SandboxResponse::text("route"));
    server->mount("live/", [](const httplib::Request& req, httplib::Response& res) {
        // The provider runs after the handler has returned, so the counter cannot be a local
        // variable. Copies of the provider share it through the pointer.
        auto left = std::make_shared<int>(3);
        const std::string path = req.path;
        // Called again and again until done() is reported. The counter is tested before it is
        // lowered, so 3, 2 and 1 each write an event and the fourth call, at 0, ends the stream.
        res.set_chunked_content_provider("text/event-stream", [left, path](size_t, httplib::DataSink& sink) {
            if ((*left)-- > 0) {
                const std::string event = "data: " + path + "\n\n";
                return sink.write(event.data(), event.size());
            }
            sink.done();
            return true;
        });
    });

    const auto reply = send("GET", url("live/room.json"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "data: /live/room.json\n\ndata: /live/room.json\n\ndata: /live/room.json\n\n");
    // A mounted handler bypasses the routes but not the recording, and a streamed answer counts as
    // one request.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests().front().path, "/live/room.json");
}

}  // namespace

// More clients than workers, each keeping its connection open after its answer: the idle ones
// give their workers up to those waiting, rather than holding them for the whole keep-alive time
// (a burst would otherwise fail at the clients' read timeout).
TEST(CapturingHttpServerTest, IdleKeptAliveConnectionsMakeWayForWaitingOnes) {
    sandbox::CapturingHttpServer server;
    // Far longer than a client waits for an answer by default. With 48 clients and 32 workers, 16
    // requests would time out if idle connections kept their workers that long.
    server.set_keep_alive_timeout(60);
    server.Get("/item", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    // Binding is separate from listening so that the port is known before the clients are made.
    const int port = server.bindLoopback(0);
    ASSERT_GT(port, 0);
    // listen_after_bind() blocks until stop() is called, so it needs a thread of its own.
    std::thread listening([&] { server.listen_after_bind(); });
    constexpr int kClients = 48;  // the pool has 32 workers
    // The clients outlive the request threads, so their connections stay open after the answers; a
    // client destroyed early would close its connection and free a worker by itself.
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
        clients.back()->set_keep_alive(true);
    }
    std::atomic<int> answered{0};
    std::vector<std::thread> requests;
    // The threads hold references to the vector's elements, so the vector must not grow from here
    // on.
    for (auto& client : clients)
        requests.emplace_back([&answered, &client] {
            const auto result = client->Get("/item");
            if (result && result->status == 200) ++answered;
        });
    for (auto& request : requests) request.join();
    EXPECT_EQ(answered, kClients);
    // Must come before the join, which would otherwise wait for a listener that never returns.
    server.stop();
    listening.join();
}
