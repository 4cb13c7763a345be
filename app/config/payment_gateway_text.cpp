/*
 * Adapts optional text to the JSON gateway reader and builds the enum-style text form.
 */
#include "app/config/payment_gateway_text.h"

#include <nlohmann/json.hpp>

namespace app {

PaymentGateway paymentGatewayFromString(const std::optional<std::string>& text) {
    if (!text) return PaymentGateway::razorpay;
    // Wrapped as JSON so that paymentGatewayFromJson alone decides the letter-case and fallback
    // rules.
    const nlohmann::ordered_json value = *text;
    return paymentGatewayFromJson(&value, "gateway");
}

std::string paymentGatewayText(PaymentGateway gateway) {
    return std::string("PaymentGateway.") + paymentGatewayName(gateway);
}

}  // namespace app
