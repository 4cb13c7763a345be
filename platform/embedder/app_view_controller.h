#pragma once

#include "platform/embedder/app_context.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/plugin_registrar.h"

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

namespace platform {

// The host view of the app: it loads the app library, runs its entry point on the next turn of
// the event loop (so plug-ins registered right after construction are there when the app
// starts), and shows the app's root component as its content.
class AppViewController : public QWidget, public PluginRegistry {
    Q_OBJECT
public:
    // `libraryPath` empty: libApp.so in the program's own folder.
    explicit AppViewController(QWidget* parent = nullptr, QString libraryPath = {},
                               PlatformViewRegistry* views = nullptr);
    ~AppViewController() override;

    PluginRegistrar* registrarForPlugin(const QString& pluginName) override;
    // Plug-in names in the order they asked for a registrar.
    QStringList registeredPlugins() const { return pluginOrder_; }

    BinaryMessenger* messenger() { return &messenger_; }
    PlatformViewRegistry* views() { return views_; }
    QWidget* content() const { return content_; }
    const QString& loadError() const { return loadError_; }

    void setContent(QWidget* root);

    static QString defaultLibraryPath();

Q_SIGNALS:
    void appStarted();
    void appFailed(const QString& error);
    // The app's root was painted for the first time.
    void firstFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();

    QString libraryPath_;
    PlatformViewRegistry* views_;
    BinaryMessenger messenger_;
    std::map<QString, std::unique_ptr<PluginRegistrar>> registrars_;
    QStringList pluginOrder_;
    QLibrary library_;
    AppContext context_;
    QPointer<QWidget> content_;
    QString loadError_;
    bool firstFrameSeen_ = false;
};

}  // namespace platform
