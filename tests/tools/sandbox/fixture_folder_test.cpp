/*
 * Checks how FixtureFolder reads a data folder into routes, and how it refuses a broken one. Each
 * test writes its fixtures into a temporary folder and loads it. A good folder gives routes with
 * normalised fields and a response; a bad one throws a std::runtime_error whose text leads to the
 * fault.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sandbox_test_client.h"
#include "tools/sandbox/fixture_folder.h"

namespace {

using sandbox::FixtureFolder;
using sandbox_test::writeFile;

std::filesystem::path pathOf(const QTemporaryDir& dir) { return dir.path().toStdString(); }

TEST(FixtureFolderTest, ReadsEveryRouteMember) {
    QTemporaryDir dir;
    // The routes mix forms on purpose: a lower-case method, a leading slash, numbers where texts
    // are kept, and bodies given as JSON, text or a file.
    writeFile(pathOf(dir), "routes.json", R"([
        {"method": "post", "path": "/post/login", "match": {"mobile": "99", "otp": 1234},
         "status": 401, "headers": {"Retry-After": 3}, "delay_ms": 20, "body": {"status": 401}},
        {"path": "get/notes*", "text": "plain words"},
        {"path": "get/page", "text": "<p>hi</p>", "content_type": "text/html"},
        {"path": "get/paper", "body_file": "bodies/paper.pdf"}
    ])");
    writeFile(pathOf(dir), "bodies/paper.pdf", "%PDF-1.4");
    writeFile(pathOf(dir), "files/a.txt", "served, not read as a route");

    const auto folder = FixtureFolder::load(pathOf(dir));
    ASSERT_EQ(folder.routes.size(), 4u) << "only the folder's own *.json files hold routes";
    const auto& login = folder.routes[0];
    EXPECT_EQ(login.method, "POST");
    // The leading slash is dropped and the method above is upper-cased, while the number 1234 in
    // "match" becomes the text "1234".
    EXPECT_EQ(login.path, "post/login");
    EXPECT_EQ(login.match, (sandbox::Fields{{"mobile", "99"}, {"otp", "1234"}}));
    EXPECT_EQ(login.response.status, 401);
    EXPECT_EQ(login.response.headers, (sandbox::Fields{{"Retry-After", "3"}}));
    EXPECT_EQ(login.response.delay, std::chrono::milliseconds(20));
    EXPECT_EQ(login.response.body, R"({"status":401})");
    // No content_type is given here, so the kind of body picks it: JSON for "body", plain text for
    // "text", and PDF for the .pdf body file.
    EXPECT_EQ(login.response.contentType, "application/json");

    EXPECT_EQ(folder.routes[1].method, "") << "no method takes any";
    EXPECT_EQ(folder.routes[1].response.body, "plain words");
    EXPECT_EQ(folder.routes[1].response.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(folder.routes[2].response.contentType, "text/html");
    EXPECT_EQ(folder.routes[3].response.body, "%PDF-1.4");
    EXPECT_EQ(folder.routes[3].response.contentType, "application/pdf");
    // Compared in canonical form, because the temporary folder's path may itself run through a
    // symbolic link.
    EXPECT_EQ(folder.filesDir, std::filesystem::canonical(pathOf(dir) / "files"));
}

TEST(FixtureFolderTest, RejectsBrokenFixturesNamingTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const std::vector<Case> cases{
        {R"({"path": "a", )", "not valid JSON"},
        {R"({"method": "GET"})", "needs a \"path\""},
        {R"({"path": "a", "bdoy": {}})", "unknown route member \"bdoy\""},
        {R"({"path": "a", "body": {}, "text": "x"})", "not several"},
        {R"([{"path": "a"}, {"path": "b", "status": "200"}])", "route 2: malformed route"},
        {R"({"path": "a", "body_file": "missing.json"})", "cannot read body_file"},
        {R"({"path": "a", "match": {"id": [1]}})", "\"match\" values must be texts or numbers"},
        {R"({"path": "a", "delay_ms": -5})", "must not be negative"},
        {R"("just text")", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTemporaryDir dir;
        // A valid file lies beside the broken one, so the error has to name the right file of the
        // two.
        writeFile(pathOf(dir), "good.json", R"({"path": "fine"})");
        writeFile(pathOf(dir), "broken.json", c.text);
        try {
            FixtureFolder::load(pathOf(dir));
            // Reached only when nothing was thrown; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // rfind with position 0 matches only at the start, so the message must begin with the
            // file's name.
            EXPECT_EQ(what.rfind("broken.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }

    try {
        FixtureFolder::load("/nonexistent/sandbox-data");
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos);
    }
}

}  // namespace
