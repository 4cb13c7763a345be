#pragma once

#include "platform/embedder/platform_view_registry.h"

#include <QPointer>

namespace platform {
class BinaryMessenger;
}

namespace tessel_bridge {

// Makes one TesselSurfaceView per "TSVideoSurface" the app shows, each answering on a channel of
// its view id on the messenger of the registrar that registered the factory. The creation
// parameters are not read.
class TesselSurfaceFactory final : public platform::PlatformViewFactory {
public:
    explicit TesselSurfaceFactory(platform::BinaryMessenger* messenger);
    QWidget* create(std::int64_t viewId, const platform::EncodableValue& arguments) override;

private:
    QPointer<platform::BinaryMessenger> m_messenger;
};

}  // namespace tessel_bridge
