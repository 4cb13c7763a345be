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
        : name_(std::move(pluginName)), messenger_(messenger), views_(views) {}

    const QString& pluginName() const { return name_; }
    BinaryMessenger* messenger() const { return messenger_; }
    bool registerViewFactory(const QString& viewType, std::unique_ptr<PlatformViewFactory> factory) {
        return views_->registerViewFactory(viewType, std::move(factory));
    }

private:
    QString name_;
    BinaryMessenger* messenger_;
    PlatformViewRegistry* views_;
};

// Hands out one registrar per plug-in name and remembers the order plug-ins asked in.
class PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    virtual PluginRegistrar* registrarForPlugin(const QString& pluginName) = 0;
};

}  // namespace platform
