#include "platform/embedder/browser_view.h"

#include "platform/embedder/lazy_module.h"
#include "platform/embedder/quit_signals.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>

// Qt Gui's setter of the context that every later OpenGL context shares with; exported, but
// declared only in a private header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace platform {
namespace {

QOpenGLContext* sharedContext = nullptr;

void deleteSharedContext() {
    if (QOpenGLContext::globalShareContext() == sharedContext) qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

// The browser engine draws through OpenGL contexts shared with the windows' (what
// Qt::AA_ShareOpenGLContexts gives). Set before the application exists, that attribute makes Qt
// create the shared context at start, which costs every start with a display tens of
// milliseconds; made here, only the first web view pays. The attribute is set too, since the
// engine checks it when it loads; Qt's notice that it comes late is held back, as the context
// it stands for exists now.
void shareOpenGLContexts() {
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return;
    if (!QOpenGLContext::globalShareContext()) {
        auto* context = new QOpenGLContext;
        context->setFormat(QSurfaceFormat::defaultFormat());
        if (context->create()) {
            sharedContext = context;
            qt_gl_set_global_share_context(context);
            qAddPostRoutine(deleteSharedContext);
        } else {
            delete context;  // no OpenGL here: the engine draws in software
        }
    }
    QLoggingCategory* general = QLoggingCategory::defaultCategory();
    const bool warns = general->isWarningEnabled();
    general->setEnabled(QtWarningMsg, false);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    general->setEnabled(QtWarningMsg, warns);
}

LazyModule& browserModule() {
    static LazyModule module(QStringLiteral("platform_web"));
    return module;
}

}  // namespace

BrowserView* BrowserView::create(Policy policy, QWidget* parent) {
    const bool first = !browserModule().isLoaded();
    if (first) shareOpenGLContexts();
    auto factory = browserModule().entry<BrowserViewFactory>(kBrowserViewFactoryName);
    BrowserView* view = factory ? factory(&policy, parent) : nullptr;
    // The engine started with this view and set its own signal handlers.
    if (first) QuitSignals::reinstall();
    return view;
}

QString BrowserView::loadError() { return browserModule().errorString(); }

}  // namespace platform
