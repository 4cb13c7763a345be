#include "platform/embedder/browser_view.h"

#include "platform/embedder/lazy_module.h"

namespace platform {
namespace {

LazyModule& browserModule() {
    static LazyModule module(QStringLiteral("platform_web"));
    return module;
}

}  // namespace

BrowserView* BrowserView::create(Policy policy, QWidget* parent) {
    auto factory = browserModule().entry<BrowserViewFactory>(kBrowserViewFactoryName);
    return factory ? factory(&policy, parent) : nullptr;
}

QString BrowserView::loadError() { return browserModule().errorString(); }

}  // namespace platform
