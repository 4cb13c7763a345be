/*
 * Allocates a new widget on every call, passing on the arguments, the id and the one messenger
 * given at construction, which must not be null.
 */
#include "desktop/tessel_bridge/tessel_view_factory.h"

#include "desktop/tessel_bridge/tessel_platform_view.h"

namespace tessel_bridge {

TesselViewFactory::TesselViewFactory(platform::BinaryMessenger* messenger) : m_messenger(messenger) {
    Q_ASSERT(messenger);
}

QWidget* TesselViewFactory::create(std::int64_t viewId, const platform::EncodableValue& arguments) {
    return new TesselPlatformView(arguments, m_messenger, nullptr, viewId);
}

}  // namespace tessel_bridge
