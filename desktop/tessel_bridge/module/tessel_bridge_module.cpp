#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_surface_factory.h"
#include "desktop/tessel_bridge/tessel_view_factory.h"

#include <QSettings>
#include <mutex>

namespace {

// The drawing, floating picture and engine types, once, before the first view of either type.
void prepareBridge() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        using tessel_bridge::TesselBridgePlugin;
        TesselBridgePlugin::registerEngineTypes();
        // The player's log level is a setting of the program: warning unless raised there.
        const QString level = QSettings().value(TesselBridgePlugin::logLevelSettingKey).toString();
        if (const auto named = TesselBridgePlugin::logLevelNamed(level))
            TesselBridgePlugin::setLogLevel(*named);
    });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::PlatformViewFactory* velmora_tessel_view_factory(
    platform::BinaryMessenger* messenger) {
    prepareBridge();
    return new tessel_bridge::TesselViewFactory(messenger);
}

extern "C" __attribute__((visibility("default"))) platform::PlatformViewFactory*
velmora_tessel_surface_factory(platform::BinaryMessenger* messenger) {
    prepareBridge();
    return new tessel_bridge::TesselSurfaceFactory(messenger);
}
