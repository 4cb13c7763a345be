/*
 * Builds one video surface for each view id, passing on the messenger held here; the new widget is
 * handed to the caller.
 */
#include "desktop/tessel_bridge/tessel_surface_factory.h"

#include "desktop/tessel_bridge/tessel_surface_view.h"

namespace tessel_bridge {

TesselSurfaceFactory::TesselSurfaceFactory(platform::BinaryMessenger* messenger) : m_messenger(messenger) {
    Q_ASSERT(messenger);
}

QWidget* TesselSurfaceFactory::create(std::int64_t viewId, const platform::EncodableValue&) {
    return new TesselSurfaceView(viewId, m_messenger);
}

}  // namespace tessel_bridge
