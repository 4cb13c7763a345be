#pragma once

#include <optional>

#include "app/config/payment_gateway.h"
#include "platform/payments/gateway_checkout.h"

namespace app {

// Where each gateway's checkout comes from: the deployment's settings ("razorpayCheckoutScript",
// "cashfreeCheckoutPage"), each allowed its own origin only. Tests point them elsewhere.
class CheckoutGateways {
public:
    CheckoutGateways() = delete;

    static platform::GatewayAddresses addresses(PaymentGateway gateway);
    // Replaces the settings' addresses of `gateway` (none: the settings again).
    static void setAddresses(PaymentGateway gateway, std::optional<platform::GatewayAddresses> addresses);
    // The session page's look.
    static platform::CheckoutTheme theme();
};

}  // namespace app
