#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config/configuration_model.h"
#include "tests/app/support/closed_port.h"
#include "tests/app/support/shell_fixture.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"

namespace {

using namespace std::chrono_literals;

// The whole program started on a data folder of its own, with the API, the realtime database and
// the sign-in service all at one address that does not serve. Its start-up trace says which
// routes it opened and which messages it showed.
class OfflineStart : public ::testing::Test {
protected:
    // Stores what an earlier start that went well leaves behind: the session, the server
    // configuration and the app-settings document (an institute without tiles).
    void storeEarlierSession() {
        app::LocalRepo::openStore(
            QDir(dir.filePath(u"data/Velmora/Velmora Classes"_qs)).filePath(u"preferences.sqlite"_qs));
        shell_test::storeSignedInUser();
        app::LocalRepo::setConfiguration(app::ConfigurationModel{});
        app::LocalRepo::setAppSettingsJsonData(R"({"tiles":[],"nav_drawer":[]})");
        app::LocalRepo::closeStore();
    }

    // Starts the program against `base` and returns its trace up to the line that starts with
    // `until` (or all of it when that never comes within `limit`).
    QStringList startUntil(const QString& base, const QString& until, std::chrono::milliseconds limit) {
        QFile shipped(QStringLiteral(VELMORA_BINARY_DIR "/bin/velmora_settings.json"));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        auto settings = nlohmann::ordered_json::parse(shipped.readAll().toStdString());
        for (const char* key : {"firebaseUrl", "firebaseIdentityUrl", "firebaseTokenUrl"})
            settings[key] = (base + u"x/"_qs).toStdString();
        settings["requestTimeoutMs"] = 1500;  // the silent server's requests end after this
        QFile file(dir.filePath(u"settings.json"_qs));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(settings.dump()));
        file.close();

        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        env.insert(u"HOME"_qs, dir.path());
        env.insert(u"XDG_DATA_HOME"_qs, dir.filePath(u"data"_qs));
        env.insert(u"XDG_CONFIG_HOME"_qs, dir.filePath(u"config"_qs));
        env.insert(u"XDG_CACHE_HOME"_qs, dir.filePath(u"cache"_qs));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/Velmora_Classes"),
                      {u"--settings"_qs, file.fileName(), u"--api-base"_qs, base, u"--startup-trace"_qs});
        EXPECT_TRUE(program.waitForStarted());
        QStringList trace;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!program.canReadLine() && !program.waitForReadyRead(200)) {
                if (program.state() == QProcess::NotRunning) break;
                continue;
            }
            while (program.canReadLine()) {
                trace << QString::fromUtf8(program.readLine()).trimmed();
                if (trace.last().startsWith(until)) return trace;
            }
        }
        return trace;
    }

    void TearDown() override {
        program.kill();
        program.waitForFinished();
    }

    QTemporaryDir dir;
    QProcess program;
};

TEST_F(OfflineStart, AFirstStartStaysOnTheSplashWithTheConfigurationError) {
    QTcpServer silent;  // the system accepts its connections; nobody ever answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString silentBase = u"http://127.0.0.1:%1/"_qs.arg(silent.serverPort());
    for (const QString& base : {testing_support::closedPortUrl(), silentBase}) {
        const QStringList trace = startUntil(base, u"message"_qs, 30s);
        EXPECT_EQ(trace.isEmpty() ? QString() : trace.last(), u"message Error : 1003"_qs)
            << base.toStdString();
        EXPECT_FALSE(trace.contains(u"route Opening"_qs)) << base.toStdString();
        program.kill();
        program.waitForFinished();
    }
}

TEST_F(OfflineStart, WithAnEarlierSessionHomeOpensOnTheCachedCopies) {
    storeEarlierSession();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString silentBase = u"http://127.0.0.1:%1/"_qs.arg(silent.serverPort());
    for (const QString& base : {testing_support::closedPortUrl(), silentBase}) {
        const QStringList trace = startUntil(base, u"route Home"_qs, 30s);
        EXPECT_EQ(trace.isEmpty() ? QString() : trace.last(), u"route Home"_qs)
            << base.toStdString() << ": " << trace.join(u" | "_qs).toStdString();
        program.kill();
        program.waitForFinished();
    }
}

}  // namespace
