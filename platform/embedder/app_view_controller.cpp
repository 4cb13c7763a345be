/*
 * Hosts the app library in a widget: the constructor queues start(), which resolves the library's
 * entry point and calls it with m_context. The app hands over its root widget through the
 * context's setRoot callback, which ends in setContent(), and the event filter installed there
 * reports that root's first paint. A failed look-up or a non-zero status is kept in m_loadError
 * and emitted as appFailed; otherwise appStarted follows.
 */
#include "platform/embedder/app_view_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMetaObject>
#include <QVBoxLayout>

namespace platform {

AppViewController::AppViewController(QWidget* parent, QString libraryPath, PlatformViewRegistry* views)
    : QWidget(parent),
      m_libraryPath(libraryPath.isEmpty() ? defaultLibraryPath() : std::move(libraryPath)),
      m_views(views ? views : &PlatformViewRegistry::instance()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Queued, so the creator can still connect to appStarted and appFailed before either is
    // emitted.
    QMetaObject::invokeMethod(this, &AppViewController::start, Qt::QueuedConnection);
}

AppViewController::~AppViewController() {
    // The app's widgets are code of the library: they go before it is unloaded (QLibrary keeps
    // the library loaded until the process ends, which the app's static objects rely on).
    delete m_content.data();
}

QString AppViewController::defaultLibraryPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libApp.so"));
}

PluginRegistrar* AppViewController::registrarForPlugin(const QString& pluginName) {
    // A new name gets an empty pointer here, filled and recorded once below; asking again returns
    // the same registrar, which the map keeps owning.
    auto& slot = m_registrars[pluginName];
    if (!slot) {
        slot = std::make_unique<PluginRegistrar>(pluginName, &m_messenger, m_views);
        m_pluginOrder << pluginName;
    }
    return slot.get();
}

void AppViewController::setContent(QWidget* root) {
    // Without this return, setting the current root again would delete the very widget being set.
    if (m_content == root) return;
    delete m_content.data();
    m_content = root;
    if (!root) return;
    layout()->addWidget(root);
    // Each new root reports its own first frame.
    m_firstFrameSeen = false;
    root->installEventFilter(this);
    root->show();
}

bool AppViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::Paint && !m_firstFrameSeen) {
        m_firstFrameSeen = true;
        // Told after the paint has finished.
        QMetaObject::invokeMethod(this, &AppViewController::firstFrame, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AppViewController::start() {
    m_library.setFileName(m_libraryPath);
    auto entry = reinterpret_cast<AppEntryPoint>(m_library.resolve(kAppEntryPointName));
    if (!entry) {
        m_loadError =
            QStringLiteral("Cannot start the app from %1: %2").arg(m_libraryPath, m_library.errorString());
        Q_EMIT appFailed(m_loadError);
        return;
    }
    m_context.version = kAppContextVersion;
    m_context.arguments = QCoreApplication::arguments();
    m_context.messenger = &m_messenger;
    m_context.views = m_views;
    m_context.host = this;
    m_context.setRoot = [](AppContext* context, QWidget* root) {
        static_cast<AppViewController*>(context->host)->setContent(root);
    };
    // The context is a member, so the pointer the app receives stays valid after the entry point
    // returns, for as long as this view lives.
    const int status = entry(&m_context);
    if (status != 0) {
        m_loadError = QStringLiteral("The app's entry point failed with status %1").arg(status);
        Q_EMIT appFailed(m_loadError);
        return;
    }
    Q_EMIT appStarted();
}

}  // namespace platform
