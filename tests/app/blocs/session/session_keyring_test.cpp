#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/blocs/session/session_lifecycle.h"
#include "app/storage/local_repo.h"
#include "platform/prefs/secret_keyring.h"

using namespace app;

namespace {

constexpr const char* kCase = "SessionKeyring.TheTokenIsInTheKeyringNotTheStoreAndSigningOutRemovesIt";
const std::string kToken = "tok+en/42=secret-of-the-session";

// What secret-tool, the keyring's own client, finds for these attributes.
QString secretTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), arguments);
    if (!tool.waitForFinished(30000)) return QStringLiteral("(secret-tool did not answer)");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool storeHoldsToken(const QString& store) {
    for (const QString& file : {store, store + QStringLiteral("-wal")}) {
        QFile bytes(file);
        if (bytes.open(QIODevice::ReadOnly) && bytes.readAll().contains(QByteArray::fromStdString(kToken)))
            return true;
    }
    return false;
}

}  // namespace

// With a Secret Service in the session, the session token is in the desktop's keyring and the
// store holds only a reference to it; a new run reads it back from there, and signing out removes
// it. The case starts a private session with a keyring of its own and runs itself again in it.
TEST(SessionKeyring, TheTokenIsInTheKeyringNotTheStoreAndSigningOutRemovesIt) {
    if (!qEnvironmentVariableIsSet("VELMORA_KEYRING_SESSION")) {
        QProcess session;
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.start(
            QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QStringLiteral(VELMORA_SOURCE_DIR "/tests/support/keyring_session.sh"),
             QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + kCase});
        ASSERT_TRUE(session.waitForFinished(300000)) << "the keyring session did not end";
        const QString output = QString::fromUtf8(session.readAll());
        EXPECT_EQ(session.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] ") + kCase)) << output.toStdString();
        return;
    }
    ASSERT_TRUE(platform::SecretKeyring::isAvailable()) << "no Secret Service in the keyring session";
    const QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("preferences.sqlite"));
    const QStringList entry{QStringLiteral("server"), QCoreApplication::applicationName(),
                            QStringLiteral("user"), store + QStringLiteral("#AUTHORIZATION")};
    LocalRepo::openStore(store, true);
    SignInData user;
    user.userid = "42";
    user.name = "Asha";
    user.token = kToken;
    SessionLifecycle::storeSession(user);
    EXPECT_EQ(LocalRepo::getAuth(), kToken);
    EXPECT_EQ(secretTool(QStringList{QStringLiteral("lookup")} + entry).toStdString(), kToken);
    EXPECT_FALSE(storeHoldsToken(store)) << "the token is in the store's file";

    LocalRepo::openStore(store, true);  // the next run
    ASSERT_TRUE(LocalRepo::getUserData().has_value());
    EXPECT_EQ(LocalRepo::getUserData()->token, kToken);
    EXPECT_EQ(LocalRepo::getAuth(), kToken);

    SessionLifecycle::endSession(false);
    EXPECT_TRUE(LocalRepo::getAuth().empty());
    EXPECT_TRUE(secretTool(QStringList{QStringLiteral("search"), QStringLiteral("--all")} + entry.mid(0, 2))
                    .trimmed()
                    .isEmpty())
        << "signing out left the token in the keyring";
    LocalRepo::closeStore();
}
