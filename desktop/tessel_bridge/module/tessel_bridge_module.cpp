#include "desktop/tessel_bridge/tessel_bridge_module.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "desktop/tessel_bridge/tessel_view_factory.h"

extern "C" __attribute__((visibility("default"))) platform::PlatformViewFactory* velmora_tessel_view_factory(
    platform::BinaryMessenger* messenger) {
    // The drawing, floating picture and engine types, before the first view is made.
    tessel_bridge::TesselBridgePlugin::registerEngineTypes();
    return new tessel_bridge::TesselViewFactory(messenger);
}
