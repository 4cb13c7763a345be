#include "desktop/runner/generated_plugin_registrant.h"

#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "platform/embedder/plugin_registrar.h"

#include <QString>

void RegisterGeneratedPlugins(platform::PluginRegistry* registry) {
    // The other plug-ins the app uses are platform layers linked into it, not plug-ins here.
    tessel_bridge::TesselBridgePlugin::registerWith(
        registry->registrarForPlugin(QStringLiteral("TesselBridgePlugin")));
}
