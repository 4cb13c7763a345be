#pragma once

#include "platform/embedder/platform_view_registry.h"

#include <QPointer>

namespace platform {
class BinaryMessenger;
}

namespace tessel_bridge {

// Makes one TesselPlatformView per "TSPLayerView" the app shows, answering on the messenger of
// the registrar that registered the factory.
class TesselViewFactory final : public platform::PlatformViewFactory {
public:
    explicit TesselViewFactory(platform::BinaryMessenger* messenger);
    QWidget* create(std::int64_t viewId, const platform::EncodableValue& arguments) override;

private:
    QPointer<platform::BinaryMessenger> m_messenger;
};

}  // namespace tessel_bridge
