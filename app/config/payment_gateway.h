#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The payment gateway an individual purchase goes to.
enum class PaymentGateway { razorpay, cashfree };

// Missing or null gives razorpay; a text that lower-cases to "cashfree" gives cashfree, any other
// text razorpay. A present value that is not a text fails like every other configuration text.
PaymentGateway paymentGatewayFromJson(const nlohmann::ordered_json* value, const char* key);
const char* paymentGatewayName(PaymentGateway gateway);

}  // namespace app
