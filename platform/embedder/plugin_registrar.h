#pragma once

#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/platform_view_registry.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// What a plug-in registers itself through: the messenger it answers channels on and the view
// registry its view factories go into.
class PluginRegistrar {
public:
    PluginRegistrar(QString pluginName, BinaryMessenger* messenger, PlatformViewRegistry* views)
        : m_name(std::move(pluginName)), m_messenger(messenger), m_views(views) {}

    const QString& pluginName() const { return m_name; }
    BinaryMessenger* messenger() const { return m_messenger; }
    bool registerViewFactory(const QString& viewType, std::unique_ptr<PlatformViewFactory> factory) {
        return m_views->registerViewFactory(viewType, std::move(factory));
    }

private:
    QString m_name;
    BinaryMessenger* m_messenger;
    PlatformViewRegistry* m_views;
};

// Hands out one registrar per plug-in name and remembers the order plug-ins asked in.
class PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    virtual PluginRegistrar* registrarForPlugin(const QString& pluginName) = 0;
};

}  // namespace platform
