#include "app/core/app_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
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

int startApp(platform::AppContext* context) {
    if (!context || context->version != platform::kAppContextVersion) return 1;
    AppHost::attach(context);
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("appRoot"));
    auto* layout = new QVBoxLayout(root);
    auto* title = new QLabel(QStringLiteral("Velmora Classes"), root);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    AppHost::setRoot(root);
    return 0;
}

}  // namespace app
