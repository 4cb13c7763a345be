#include "desktop/runner/generated_plugin_registrant.h"

#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "platform/embedder/lazy_view_factory.h"
#include "platform/embedder/plugin_registrar.h"

#include <QString>
#include <memory>

void RegisterGeneratedPlugins(platform::PluginRegistry* registry) {
    // The other plug-ins the app uses are platform layers linked into it, not plug-ins here. The
    // player bridge is loaded with the first player view.
    platform::PluginRegistrar* bridge = registry->registrarForPlugin(QStringLiteral("TesselBridgePlugin"));
    bridge->registerViewFactory(QLatin1String(tessel_bridge::kBridgeViewType),
                                std::make_unique<platform::LazyViewFactory>(
                                    QLatin1String(tessel_bridge::kBridgeModuleName),
                                    tessel_bridge::kBridgeViewFactoryEntry, bridge->messenger()));
}
