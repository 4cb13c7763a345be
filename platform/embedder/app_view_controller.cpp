#include "platform/embedder/app_view_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMetaObject>
#include <QVBoxLayout>

namespace platform {

AppViewController::AppViewController(QWidget* parent, QString libraryPath, PlatformViewRegistry* views)
    : QWidget(parent),
      libraryPath_(libraryPath.isEmpty() ? defaultLibraryPath() : std::move(libraryPath)),
      views_(views ? views : &PlatformViewRegistry::instance()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QMetaObject::invokeMethod(this, &AppViewController::start, Qt::QueuedConnection);
}

AppViewController::~AppViewController() {
    // The app's widgets are code of the library: they go before it is unloaded (QLibrary keeps
    // the library loaded until the process ends, which the app's static objects rely on).
    delete content_.data();
}

QString AppViewController::defaultLibraryPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libApp.so"));
}

PluginRegistrar* AppViewController::registrarForPlugin(const QString& pluginName) {
    auto& slot = registrars_[pluginName];
    if (!slot) {
        slot = std::make_unique<PluginRegistrar>(pluginName, &messenger_, views_);
        pluginOrder_ << pluginName;
    }
    return slot.get();
}

void AppViewController::setContent(QWidget* root) {
    if (content_ == root) return;
    delete content_.data();
    content_ = root;
    if (!root) return;
    layout()->addWidget(root);
    firstFrameSeen_ = false;
    root->installEventFilter(this);
    root->show();
}

bool AppViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        // Told after the paint has finished.
        QMetaObject::invokeMethod(this, &AppViewController::firstFrame, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AppViewController::start() {
    library_.setFileName(libraryPath_);
    library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto entry = reinterpret_cast<AppEntryPoint>(library_.resolve(kAppEntryPointName));
    if (!entry) {
        loadError_ = QStringLiteral("Cannot start the app from %1: %2").arg(libraryPath_, library_.errorString());
        Q_EMIT appFailed(loadError_);
        return;
    }
    context_.version = kAppContextVersion;
    context_.arguments = QCoreApplication::arguments();
    context_.messenger = &messenger_;
    context_.views = views_;
    context_.host = this;
    context_.setRoot = [](AppContext* context, QWidget* root) {
        static_cast<AppViewController*>(context->host)->setContent(root);
    };
    const int status = entry(&context_);
    if (status != 0) {
        loadError_ = QStringLiteral("The app's entry point failed with status %1").arg(status);
        Q_EMIT appFailed(loadError_);
        return;
    }
    Q_EMIT appStarted();
}

}  // namespace platform
