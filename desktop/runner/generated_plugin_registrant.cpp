#include "desktop/runner/generated_plugin_registrant.h"

#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "platform/embedder/lazy_view_factory.h"
#include "platform/embedder/plugin_registrar.h"

#include <QString>
#include <memory>
#include <utility>

void RegisterGeneratedPlugins(platform::PluginRegistry* registry) {
    // The other plug-ins the app uses are platform layers linked into it, not plug-ins here. The
    // player bridge is loaded with the first player view.
    platform::PluginRegistrar* bridge = registry->registrarForPlugin(QStringLiteral("TesselBridgePlugin"));
    const std::pair<const char*, const char*> bridgeViews[] = {
        {tessel_bridge::kBridgeViewType, tessel_bridge::kBridgeViewFactoryEntry},
        {tessel_bridge::kSurfaceViewType, tessel_bridge::kSurfaceFactoryEntry},
    };
    for (const auto& [viewType, entry] : bridgeViews)
        bridge->registerViewFactory(
            QLatin1String(viewType),
            std::make_unique<platform::LazyViewFactory>(QLatin1String(tessel_bridge::kBridgeModuleName),
                                                        entry, bridge->messenger()));
}
