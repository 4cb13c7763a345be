/*
 * Runs the built sandbox program as a child process and judges it from outside: what it prints,
 * the files it writes, its HTTP and time answers, and its exit codes. The serving tests take the
 * base URL from the first output line before they send anything, and end the child with a
 * termination request. Files the child writes are polled for, because it runs at its own pace. The
 * last test gives arguments that must make the program exit by itself.
 */
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sandbox_test_client.h"
#include "support/test_helpers.h"
#include "tools/sandbox/field_cipher.h"
#include "tools/sandbox/sandbox_server.h"

namespace {

// VELMORA_BINARY_DIR has to be a macro for a string literal, because the path is put together by
// joining adjacent literals at compile time.
const QString kProgram = QStringLiteral(VELMORA_BINARY_DIR "/bin/sandbox");

// A file that cannot be opened reads as empty, the same as an empty one, so polling code may call
// this before the child has created the file.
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
    // No log exists when the program starts, so the lines counted below all come from this run.
    QFile::remove(log);

    QProcess process;
    // Port 0 lets the system pick a free port. The number is then learned twice, from the printed
    // address and from the port file, and the two must agree.
    process.start(kProgram, {"--data", QString::fromStdString(data.string()), "--port", "0", "--port-file",
                             portFile, "--log", log});
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
    // canReadLine() turns true only when a whole line with its newline has arrived, so readLine()
    // cannot return half an address.
    ASSERT_TRUE(testing_support::waitUntil([&] { return process.canReadLine(); }));
    const QString baseUrl = QString::fromUtf8(process.readLine()).trimmed();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(portFile); }));
    const QString port = QString::fromUtf8(readAll(portFile)).trimmed();
    // toInt() gives 0 for text that is not a number, so this also fails on an empty or garbled
    // port file.
    EXPECT_NE(port.toInt(), 0);
    EXPECT_EQ(baseUrl, "http://127.0.0.1:" + port + "/");

    const auto reply = sandbox_test::send("GET", baseUrl + "get/configuration?start=0", {{"User-ID", "42"}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"status":200,"data":{"ON":"1"}})");
    EXPECT_EQ(sandbox_test::send("POST", baseUrl + "post/nothing").status, 404);

    // Newlines are counted, not bytes: a record still being written has no newline yet, so both
    // lines are complete when they are parsed. The 404 above is the second one.
    ASSERT_TRUE(testing_support::waitUntil([&] { return readAll(log).count('\n') >= 2; }));
    const auto lines = readAll(log).split('\n');
    const auto first = nlohmann::ordered_json::parse(lines[0].toStdString());
    EXPECT_EQ(first["method"], "GET");
    EXPECT_EQ(first["path"], "/get/configuration");
    EXPECT_EQ(first["query"], nlohmann::ordered_json::parse(R"([["start", "0"]])"));
    EXPECT_TRUE(first["headers"].is_array());
    // The client adds headers of its own, so the pair is searched for instead of comparing the
    // whole list.
    EXPECT_NE(std::find(first["headers"].begin(), first["headers"].end(),
                        nlohmann::ordered_json::parse(R"(["User-ID", "42"])")),
              first["headers"].end());
    EXPECT_EQ(first["body"], "");
    EXPECT_TRUE(first["fields"].is_array());
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[1].toStdString())["path"], "/post/nothing");

    process.terminate();  // SIGTERM
    ASSERT_TRUE(process.waitForFinished(10000));
    // A process killed by the signal would report CrashExit. This passes only if the program
    // catches SIGTERM and returns from its own shutdown.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// What scripts/run starts: the fixtures with a generated media folder over them, links
// enciphered with the app's settings, answers that carry the server's clock, and a time server.
TEST(SandboxExecutableTest, LayersDataFoldersEnciphersLinksAndKeepsTheTime) {
    QTemporaryDir dir;
    const std::filesystem::path data = dir.filePath("data").toStdString();
    const std::filesystem::path media = dir.filePath("media").toStdString();
    // The placeholders nest: the inner base_url is filled in first and the finished address is
    // then enciphered, as the comparison with encipher() below requires.
    sandbox_test::writeFile(
        data, "video.json",
        R"({"path": "get/video", "body": {"link": "{{cipher:{{base_url}}files/a.m3u8}}"}})");
    sandbox_test::writeFile(media, "files/a.m3u8", "#EXTM3U\n");
    // The cipher built below must get these same two values, or the links cannot compare equal.
    sandbox_test::writeFile(dir.path().toStdString(), "settings.json",
                            R"({"cipherKey": "0123456789abcdef", "signingIv": "ZmVkY2JhOTg3NjU0MzIxMA=="})");
    const QString timePortFile = dir.filePath("time-port");

    QProcess process;
    process.start(kProgram, {"--data", QString::fromStdString(data.string()), "--data",
                             QString::fromStdString(media.string()), "--settings",
                             dir.filePath("settings.json"), "--time-port-file", timePortFile});
    ASSERT_TRUE(process.waitForStarted(5000)) << process.errorString().toStdString();
    ASSERT_TRUE(testing_support::waitUntil([&] { return process.canReadLine(); }));
    const QString baseUrl = QString::fromUtf8(process.readLine()).trimmed();

    const auto video = sandbox_test::send("GET", baseUrl + "get/video");
    const std::string link = nlohmann::json::parse(video.body.toStdString())["link"];
    const sandbox::FieldCipher cipher("0123456789abcdef", "ZmZmE3SmFAh7UfC0BrStCT==");
    // Comparing enciphered texts works only because the same key, vector and plain text give the
    // same result each time.
    EXPECT_EQ(link, cipher.encipher(baseUrl.toStdString() + "files/a.m3u8"));
    EXPECT_EQ(sandbox_test::send("GET", baseUrl + "files/a.m3u8").body, "#EXTM3U\n")
        << "the second folder's file";
    // Every answer, a refusal too, carries the clock in the web's date form.
    const QDateTime date = QLocale::c().toDateTime(
        QString::fromLatin1(sandbox_test::send("GET", baseUrl + "nothing").header("Date")),
        u"ddd, dd MMM yyyy HH:mm:ss 'GMT'"_qs);
    ASSERT_TRUE(date.isValid());
    // GMT is quoted in the format, so it is matched as plain text and sets no zone. The date and
    // time are therefore rebuilt as UTC; read as local time, they would be 19800 seconds off on a
    // machine at UTC+5:30.
    EXPECT_LT(
        std::abs(
            QDateTime(date.date(), date.time(), QTimeZone::utc()).secsTo(QDateTime::currentDateTimeUtc())),
        5);

    // The time server answers a client's request with the originate stamp of it and a clock near ours.
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(timePortFile); }));
    QUdpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost,
                         QString::fromUtf8(readAll(timePortFile)).trimmed().toUShort());
    // An NTP packet without extensions is 48 bytes. The first byte, 0x23, is binary 00 100 011: no
    // leap warning, version 4, mode 3 for a client.
    QByteArray request(48, '\0');
    request[0] = 0x23;
    // Bytes 40 to 47 are the client's transmit stamp, which a server copies to bytes 24 to 31 of
    // its answer. Any eight bytes will do, so readable text is used.
    request.replace(40, 8, "stamp-42");
    socket.write(request);
    ASSERT_TRUE(testing_support::waitUntil([&] { return socket.hasPendingDatagrams(); }));
    QByteArray reply(48, '\0');
    ASSERT_EQ(socket.readDatagram(reply.data(), reply.size()), 48);
    EXPECT_EQ(reply[0] & 7, 4) << "a server's answer";
    EXPECT_EQ(reply.mid(24, 8), "stamp-42");
    // NTP counts seconds from 1900 and Unix time from 1970, which lie 2208988800 seconds apart.
    // The LL suffix makes the subtraction 64 bits wide; the fraction in the last four bytes is
    // ignored.
    const qint64 seconds = qFromBigEndian<quint32>(reply.constData() + 40) - 2208988800LL;
    EXPECT_LT(std::abs(seconds - QDateTime::currentSecsSinceEpoch()), 5);

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

// Exit code 2 goes with arguments that cannot be understood, and 1 with well-formed ones that fail
// when used, such as a missing folder or a taken port.
TEST(SandboxExecutableTest, RefusesBadArgumentsWithAClearError) {
    // An empty data folder of its own: whatever other programs leave in /tmp is not sandbox data.
    QTemporaryDir empty;
    const QString data = empty.path();
    struct Case {
        QStringList arguments;
        int exitCode;
        // Only a fragment of the error output, so the rest of the message may change.
        const char* error;
    };
    std::vector<Case> cases{
        {{"--port", "0"}, 2, "--data is required"},
        {{"--data", data, "--port", "http"}, 2, "--port needs a number"},
        {{"--data", data, "--verbose", "1"}, 2, "unknown option --verbose"},
        {{"--data"}, 2, "--data needs a value"},
        {{"--data", "/nonexistent/sandbox-data"}, 1, "does not exist"},
    };
    // Holds its port until the test ends. The last case is added afterwards because the port
    // number is known only once this server has started.
    sandbox::SandboxServer occupant;
    occupant.start();
    const auto inUse = QString::number(occupant.port());
    cases.push_back({{"--data", data, "--port", inUse}, 1, "cannot listen on 127.0.0.1:"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.start(kProgram, c.arguments);
        // A program that wrongly accepted its arguments would keep serving and fail here after ten
        // seconds.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        EXPECT_TRUE(process.readAllStandardError().contains(c.error));
    }
}

}  // namespace
