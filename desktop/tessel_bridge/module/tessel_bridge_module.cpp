#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_view_factory.h"

#include <QSettings>

extern "C" __attribute__((visibility("default"))) platform::PlatformViewFactory* velmora_tessel_view_factory(
    platform::BinaryMessenger* messenger) {
    using tessel_bridge::TesselBridgePlugin;
    // The drawing, floating picture and engine types, before the first view is made.
    TesselBridgePlugin::registerEngineTypes();
    // The player's log level is a setting of the program: warning unless raised there.
    const QString level = QSettings().value(TesselBridgePlugin::logLevelSettingKey).toString();
    if (const auto named = TesselBridgePlugin::logLevelNamed(level)) TesselBridgePlugin::setLogLevel(*named);
    return new tessel_bridge::TesselViewFactory(messenger);
}
