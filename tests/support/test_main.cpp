#include "platform/bloc/detached_tasks.h"
#include "tests/support/test_helpers.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program's own environment (NAME=value, ended by a null), generated beside each test program.
extern const char* const velmoraTestEnvironment[];

namespace {

// Lets the detached work a test started (a request in flight, a handler waiting for its answer)
// end before the next test or the end of the process, so no coroutine frame is left behind.
class SettleDetachedTasks : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::seconds(5));
    }
};

}  // namespace

// Every test program runs inside a QApplication on the offscreen platform unless a display
// platform was chosen for it (tests that need OpenGL or WebEngine run under Xvfb).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* const* entry = velmoraTestEnvironment; *entry; ++entry) {
        const QByteArray setting(*entry);
        const qsizetype equals = setting.indexOf('=');
        qputenv(setting.left(equals).constData(), setting.mid(equals + 1));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process keeps the user's cache in a folder of its own, gone at its end: cached
    // files are named after their links, and a loopback server of another process (or of an
    // earlier run) on the same port would otherwise find its link's file already there.
    QTemporaryDir cacheHome;
    if (!cacheHome.isValid()) return 2;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    // With no session bus named, the D-Bus library launches one by forking this many-threaded
    // program, and under the sanitizers the child can wait forever on a lock another thread held
    // at the fork. The tests that need a bus start their own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-no-session-bus");
    QApplication app(argc, argv);
    QApplication::setApplicationName("velmora-tests");
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettleDetachedTasks);
    return RUN_ALL_TESTS();
}
