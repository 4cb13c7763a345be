#include "desktop/runner/app_delegate.h"
#include "desktop/runner/link_forwarder.h"
#include "desktop/runner/main_host_window.h"
#include "platform/embedder/app_view_controller.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora Classes"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // A link for the instance already running goes there; this start ends.
    if (LinkForwarder::forwardToRunningInstance(QApplication::arguments())) return 0;
    AppDelegate delegate(&application);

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
