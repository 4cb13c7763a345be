#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sandbox_test_client.h"
#include "support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

const QString kProgram = QStringLiteral(VELMORA_BINARY_DIR "/bin/sandbox");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SandboxExecutableTest, ServesTheDataFolderWritesThePortAndLogsEachRequest) {
    QTemporaryDir dir;
    const std::filesystem::path data = dir.filePath("data").toStdString();
    sandbox_test::writeFile(data, "configuration.json",
                            R"({"path": "get/configuration", "body": {"status": 200, "data": {"ON": "1"}}})");
    const QString portFile = dir.filePath("port");
    const QString log = dir.filePath("requests.jsonl");
    QFile::remove(log);

    QProcess process;
    process.start(kProgram, {"--data", QString::fromStdString(data.string()), "--port", "0", "--port-file",
                             portFile, "--log", log});
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return process.canReadLine(); }));
    const QString baseUrl = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(portFile); }));
    const QString port = QString::fromUtf8(readAll(portFile)).trimmed();
    EXPECT_NE(port.toInt(), 0);
    EXPECT_EQ(baseUrl, "http://127.0.0.1:" + port + "/");

    const auto reply = sandbox_test::send("GET", baseUrl + "get/configuration?start=0", {{"User-ID", "42"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"status":200,"data":{"ON":"1"}})");
    EXPECT_EQ(sandbox_test::send("POST", baseUrl + "post/nothing").status, 404);

    ASSERT_TRUE(testing_support::waitUntil([&] { return readAll(log).count('\n') >= 2; }));
    const auto lines = readAll(log).split('\n');
    const auto first = nlohmann::ordered_json::parse(lines[0].toStdString());
    EXPECT_EQ(first["method"], "GET");
    EXPECT_EQ(first["path"], "/get/configuration");
    EXPECT_EQ(first["query"], nlohmann::ordered_json::parse(R"([["start", "0"]])"));
    EXPECT_TRUE(first["headers"].is_array());
    EXPECT_NE(std::find(first["headers"].begin(), first["headers"].end(),
                        nlohmann::ordered_json::parse(R"(["User-ID", "42"])")),
              first["headers"].end());
    EXPECT_EQ(first["body"], "");
    EXPECT_TRUE(first["fields"].is_array());
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1].toStdString())["path"], "/post/nothing");

    process.terminate();  // SIGTERM
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(SandboxExecutableTest, RefusesBadArgumentsWithAClearError) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* error;
    };
    // An empty data folder of its own: whatever lies in the shared /tmp could be read as fixtures.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString empty = data.path();
    std::vector<Case> cases{
        {{"--port", "0"}, 2, "--data is required"},
        {{"--data", empty, "--port", "http"}, 2, "--port needs a number"},
        {{"--data", empty, "--verbose", "1"}, 2, "unknown option --verbose"},
        {{"--data"}, 2, "--data needs a value"},
        {{"--data", "/nonexistent/sandbox-data"}, 1, "does not exist"},
    };
    sandbox::SandboxServer occupant;
    occupant.start();
    const auto inUse = QString::number(occupant.port());
    cases.push_back({{"--data", empty, "--port", inUse}, 1, "cannot listen on 127.0.0.1:"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.start(kProgram, c.arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        EXPECT_TRUE(process.readAllStandardError().contains(c.error));
    }
}

}  // namespace
