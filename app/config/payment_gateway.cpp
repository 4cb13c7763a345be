/*
 * Turns a JSON configuration value into a payment gateway and a gateway back into its lower-case
 * name.
 */
#include "app/config/payment_gateway.h"

#include <algorithm>

#include "app/models/json_read.h"

namespace app {

PaymentGateway paymentGatewayFromJson(const nlohmann::ordered_json* value, const char* key) {
    // Tested before the type check, so an explicit null counts as missing and not as a wrong type.
    if (!value || value->is_null()) return PaymentGateway::razorpay;
    if (!value->is_string())
        throw JsonReadError(std::string("type error: \"") + key + "\" must be a text, not " +
                            value->type_name());
    std::string text = value->get<std::string>();
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    // "CashFree" becomes "cashfree" and matches below.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "cashfree" ? PaymentGateway::cashfree : PaymentGateway::razorpay;
}

const char* paymentGatewayName(PaymentGateway gateway) {
    return gateway == PaymentGateway::cashfree ? "cashfree" : "razorpay";
}

}  // namespace app
