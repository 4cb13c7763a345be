#pragma once

#include <optional>
#include <string>

#include "app/config/payment_gateway.h"

namespace app {

// Null gives razorpay; otherwise "cashfree" in any letter case gives cashfree, any other text razorpay.
PaymentGateway paymentGatewayFromString(const std::optional<std::string>& text);
// "PaymentGateway.razorpay" or "PaymentGateway.cashfree".
std::string paymentGatewayText(PaymentGateway gateway);

}  // namespace app
