/*
 * Starts the app inside a host program and gives the rest of the app access to that host's
 * context. startApp checks the context, attaches it, builds the root widget and hands it back
 * through the context's setRoot callback.
 */
#include "app/core/app_host.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/core/main_velmora_classes.h"

namespace app {
namespace {
// A borrowed pointer, null until attach, so the context must outlive its use here.
platform::AppContext* currentContext = nullptr;
}

void AppHost::attach(platform::AppContext* context) { currentContext = context; }

platform::AppContext* AppHost::context() { return currentContext; }

QStringList AppHost::arguments() {
    // Without a host context the process's own arguments serve.
    return currentContext ? currentContext->arguments : QCoreApplication::arguments();
}

void AppHost::setRoot(QWidget* root) {
    if (currentContext && currentContext->setRoot) currentContext->setRoot(currentContext, root);
}

int startApp(platform::AppContext* context) {
    // Refused before attaching, so a context of another version is never stored.
    if (!context || context->version != platform::kAppContextVersion) return 1;
    // Must come before setRoot, which does nothing while no context is attached.
    AppHost::attach(context);
    try {
        AppHost::setRoot(mainVelmoraClasses());
    } catch (const std::exception& e) {
        // Nothing to show without settings: the program reports it and ends.
        qCritical("The app could not start: %s", e.what());
        return 1;
    }
    return 0;
}

}  // namespace app
