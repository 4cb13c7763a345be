#include "desktop/runner/app_delegate.h"
#include "desktop/runner/link_forwarder.h"
#include "desktop/runner/main_host_window.h"
#include "platform/embedder/app_view_controller.h"
#include "platform/embedder/heap_policy.h"
#include "platform/embedder/instance_lock.h"
#include "platform/embedder/private_files.h"
#include "platform/embedder/quit_signals.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

// A relative XDG base folder is invalid and must be ignored, but Qt uses it as given: data, cache
// and preferences would land in whatever folder the program was started from. Without it Qt
// falls back to the folders under the home folder.
void dropRelativeXdgFolders() {
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        if (qEnvironmentVariableIsSet(name) && QDir::isRelativePath(qEnvironmentVariable(name)))
            qunsetenv(name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::HeapPolicy::install();
    // Before anything is written: what the program keeps is the student's alone.
    platform::PrivateFiles::restrictNewFiles();
    dropRelativeXdgFolders();
    // Qt::AA_ShareOpenGLContexts is not set here: it would cost every start an OpenGL context.
    // BrowserView sets up the shared context when the first web view is made.
    QApplication application(argc, argv);
    // Ties the windows to the installed desktop entry (its name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velmora.classes"));
    QApplication::setApplicationName(QStringLiteral("Velmora Classes"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    application.setProperty("buildNumber", QStringLiteral(VELMORA_BUILD_NUMBER));
    // One instance per data folder: a second start hands its links to the first and ends, or
    // says that the program runs already.
    platform::InstanceLock instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!instance.tryLock()) {
        if (LinkForwarder::forwardToRunningInstance(QApplication::arguments())) return 0;
        std::fprintf(stderr, "Velmora Classes is already running.\n");
        return 1;
    }
    platform::PrivateFiles::restrictAppFolders();
    AppDelegate delegate(&application);
    // SIGTERM (a session's end, a service manager) and SIGINT quit as closing the window does.
    platform::QuitSignals::install();

    // --exit-after-start: start, paint the app's first frame, and end with 0 (used by tests).
    const bool exitAfterStart = QApplication::arguments().contains(QStringLiteral("--exit-after-start"));

    MainHostWindow window;
    window.awakeFromNib();
    auto* host = window.viewController();
    QObject::connect(host, &platform::AppViewController::appFailed, &application, [](const QString& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        QApplication::exit(1);
    });
    if (exitAfterStart) {
        QObject::connect(host, &platform::AppViewController::firstFrame, &application,
                         [] { QTimer::singleShot(0, [] { QApplication::exit(0); }); });
    }
    window.show();
    return application.exec();
}
