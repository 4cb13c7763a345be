#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>

#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/ui/navigator.h"

namespace bench_support {

// Offscreen windows and quiet app logs, unless the environment says otherwise. Before the
// QApplication is made.
inline void useOffscreenQuietDefaults() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The app's own log lines would drown the table.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
}

// The browser engine refuses to start its sandbox as root: benchmarks that load it run without it
// there, as the test script's environment does. Before the QApplication is made.
inline void allowBrowserEngineAsRoot() {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// This build's flavor and a fresh preferences store in `dir`.
inline void startFlavorAndStore(const QTemporaryDir& dir) {
    app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
    app::LocalRepo::openStore(dir.filePath(QStringLiteral("prefs.sqlite")));
}

// The navigator at a phone's size, shown, as the one screens open on.
inline void showAsPhone(platform::Navigator& nav) {
    nav.resize(390, 844);
    nav.show();
    platform::Navigator::setGlobal(&nav);
}

// Takes the navigator's screens away and deletes them. Without a running event loop the
// navigator's deferred deletes never happen on their own: a benchmark that opens a screen per
// iteration keeps every earlier one alive (and listening) unless it calls this between them.
inline void leaveScreen(platform::Navigator& nav) {
    (void)nav.replaceAll(new QWidget, QStringLiteral("between"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A white page: the anchor that first-frame and idle figures are compared with.
inline QWidget* whitePage() {
    auto* page = new QWidget;
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("background: white;"));
    return page;
}

}  // namespace bench_support
