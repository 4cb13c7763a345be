/*
 * Stands in for the real checkout by recording each opening in a list shared by all fakes.
 * install() makes GatewayCheckout::create() build these objects, and reset() restores the default
 * and empties the list.
 */
#include "platform/payments/fake_gateway_checkout.h"

namespace platform {
namespace {

FakeGatewayCheckout* lastFake = nullptr;
bool fakesAvailable = true;

}  // namespace

std::vector<FakeGatewayCheckout::Opening>& FakeGatewayCheckout::openings() {
    static std::vector<Opening> list;
    return list;
}

FakeGatewayCheckout* FakeGatewayCheckout::last() { return lastFake; }

void FakeGatewayCheckout::reset() {
    openings().clear();
    fakesAvailable = true;
    GatewayCheckout::setFactory(nullptr);
}

void FakeGatewayCheckout::install(bool available) {
    // Read when a checkout is opened, so the new value also applies to fakes that already exist.
    fakesAvailable = available;
    GatewayCheckout::setFactory([] { return std::make_unique<FakeGatewayCheckout>(); });
}

FakeGatewayCheckout::FakeGatewayCheckout() { lastFake = this; }

FakeGatewayCheckout::~FakeGatewayCheckout() {
    // If a second fake was made after this one, lastFake points to that one and must stay.
    if (lastFake == this) lastFake = nullptr;
}

GatewayCheckout::Opened FakeGatewayCheckout::showOptions(const GatewayAddresses&,
                                                         const QByteArray& optionsJson) {
    // A refused opening leaves no entry in openings().
    if (!fakesAvailable) return Opened::unavailable;
    openings().push_back({false, optionsJson, {}});
    m_shown = true;
    return Opened::shown;
}

GatewayCheckout::Opened FakeGatewayCheckout::showSession(const GatewayAddresses&, const QUrl& page) {
    if (!fakesAvailable) return Opened::unavailable;
    openings().push_back({true, {}, page});
    m_shown = true;
    return Opened::shown;
}

}  // namespace platform
