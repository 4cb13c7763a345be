/*
 * Gives API tests a sandbox server and a network client whose settings are plain fields. The
 * client is built on the same environment object the test holds, and the getters read the fields
 * at the time of the call. SetUp relies on this, as it fills in the server's address after the
 * client exists, and a test can change other fields the same way through env.
 */
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/api/api_environment.h"
#include "app/api/main_network_client.h"
#include "app/storage/local_repo.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace app::api_test {

// The client's values as a test sets them; `base` is the sandbox unless a test moves it.
struct TestApiEnvironment : ApiEnvironment {
    QString base, alias, linkedCourseId, testPassBase, key = u"vlmrcls"_qs, auth, userId;
    std::int64_t versionCode = 231;
    bool reviewMode = false;
    bool appSettings = true;
    // Mutable because the interface makes storeReviewCreds const although it has to write. What it
    // stores is what reviewCreds returns afterwards; until then that is empty.
    mutable std::optional<ReviewCreds> review;
    Security::Keys keys{"JKY40uvSwMFLZDe1", QByteArray::fromBase64("pU3KGCUwux1tEyze1iN7Lg==")};
    // A fixed time, so that values worked out from nowMs() do not change from run to run. A test
    // moves the clock by assigning this field.
    std::int64_t now = 1765000000123;
    int timeoutMs = 30000;
    // 8388608 bytes. A test can lower it to reach the limit with a short answer.
    std::int64_t maxBytes = 8 * 1024 * 1024;

    QString baseUrl() const override { return base; }
    QString baseUrlAlias() const override { return alias; }
    QString currentLinkedCourseId() const override { return linkedCourseId; }
    QString testPassApiBase() const override { return testPassBase; }
    QString authKey() const override { return key; }
    std::int64_t appVersionCode() const override { return versionCode; }
    QString storedAuth() const override { return auth; }
    QString storedUserId() const override { return userId; }
    bool inReviewMode() const override { return reviewMode; }
    std::optional<ReviewCreds> reviewCreds() const override { return review; }
    void storeReviewCreds(const ReviewCreds& creds) const override { review = creds; }
    // A list of pairs keeps the fields in the order written here, which a sorted map would not.
    std::vector<std::pair<QString, QString>> reviewLoginFields() const override {
        return {{u"email"_qs, u"review@velmoraclasses.example"_qs},
                {u"password"_qs, u"f8rESQe"_qs},
                {u"devicetoken"_qs, QString()},
                {u"mydeviceid"_qs, QString()}};
    }
    bool appSettingsEnabled() const override { return appSettings; }
    QString doubtServiceToken() const override { return u"doubt.jwt.token"_qs; }
    QString doubtServicePackageId() const override { return u"com.velmora.classes"_qs; }
    const Security::Keys& signingKeys() const override { return keys; }
    std::int64_t nowMs() const override { return now; }
    int transferTimeoutMs() const override { return timeoutMs; }
    std::int64_t maxAnswerBytes() const override { return maxBytes; }
};

// A sandbox and a client pointed at it for each test (the preferences store is the fresh one of
// AppTestEnvironment).
class ApiTest : public ::testing::Test {
protected:
    // The address is read from the running server, so start() has to come first.
    void SetUp() override {
        server.start();
        env->base = env->alias = QString::fromStdString(server.baseUrl());
    }
    void TearDown() override { server.stop(); }

    QString url(const char* path) const { return env->base + QString::fromUtf8(path); }
    // The one request the sandbox recorded since the last call.
    sandbox::RecordedRequest lastRequest() {
        // This is a copy, so its last entry is still valid after the server's list is cleared. If
        // nothing was recorded the test fails but gets an empty request back, because back() on an
        // empty vector is undefined. Of several requests only the newest is returned and the
        // others are dropped.
        const auto all = server.requests();
        EXPECT_FALSE(all.empty());
        server.clearRequests();
        return all.empty() ? sandbox::RecordedRequest{} : all.back();
    }
    // Header names as sent, in order, without the ones the HTTP library adds.
    static std::vector<std::string> apiHeaderNames(const sandbox::RecordedRequest& r) {
        // Written in lower case because names are lowered before the comparison. A content-type
        // header is left out even when the client itself set it.
        static const std::vector<std::string> library{"host",       "content-type",    "content-length",
                                                      "connection", "accept-encoding", "accept-language",
                                                      "user-agent", "mime-version"};
        std::vector<std::string> names;
        for (const auto& [name, value] : r.headers) {
            std::string lower = name;
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a plain char can hold.
            for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            // Compares the lowered copy but keeps the name as sent, so a test can check the exact
            // spelling too.
            if (std::find(library.begin(), library.end(), lower) == library.end()) names.push_back(name);
        }
        return names;
    }

    QTemporaryDir dir;
    sandbox::SandboxServer server;
    // Has to stay above client: members are initialised in the order they are declared, and the
    // client is built from env.
    std::shared_ptr<TestApiEnvironment> env = std::make_shared<TestApiEnvironment>();
    MainNetworkClient client{env};
};

}  // namespace app::api_test
