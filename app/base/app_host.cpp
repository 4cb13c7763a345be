/*
 * Keeps one process-wide pointer to the embedder's context, which is not owned here; until
 * attach() has run, arguments() falls back to Qt's and setRoot() does nothing.
 */
#include "app/base/app_host.h"

#include <QCoreApplication>
#include <QWidget>

namespace app {
namespace {
platform::AppContext* currentContext = nullptr;
}

void AppHost::attach(platform::AppContext* context) { currentContext = context; }

platform::AppContext* AppHost::context() { return currentContext; }

QStringList AppHost::arguments() {
    return currentContext ? currentContext->arguments : QCoreApplication::arguments();
}

void AppHost::setRoot(QWidget* root) {
    if (currentContext && currentContext->setRoot) currentContext->setRoot(currentContext, root);
}

}  // namespace app
