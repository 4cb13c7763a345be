#include "desktop/tessel/engine/core/run_on_main_thread.h"

#include "desktop/tessel/engine/core/ts_log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace tessel {

bool isMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOnMainThread(std::function<void()> block) {
    if (isMainThread()) {
        block();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        TSLog(LogLevel::error, [] { return "no main event loop: main-thread work dropped"; });
        return;
    }
    QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void runOnMainThread(const QObject* context, std::function<void()> block) {
    if (!context) return;
    if (isMainThread()) {
        block();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    // Queued on the application object so that a context living on another thread still has its
    // call run on the main thread; the guard drops it once the context is gone.
    QPointer<const QObject> guard(context);
    QMetaObject::invokeMethod(
        app,
        [guard, block = std::move(block)] {
            if (guard) block();
        },
        Qt::QueuedConnection);
}

void runLaterOnMainThread(std::function<void()> block) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        block();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

}  // namespace tessel
