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
    QStringList registeredPlugins() const { return m_pluginOrder; }

    BinaryMessenger* messenger() { return &m_messenger; }
    PlatformViewRegistry* views() { return m_views; }
    QWidget* content() const { return m_content; }
    const QString& loadError() const { return m_loadError; }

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

    QString m_libraryPath;
    PlatformViewRegistry* m_views;
    BinaryMessenger m_messenger;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_pluginOrder;
    QLibrary m_library;
    AppContext m_context;
    QPointer<QWidget> m_content;
    QString m_loadError;
    bool m_firstFrameSeen = false;
};

}  // namespace platform
