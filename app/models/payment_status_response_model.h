#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/payment_order_data.h"

namespace app {

// The reply of an order's status check: status 200 when absent, the message from "message" or
// "msg", and the order's payment state when the reply has one.
struct PaymentStatusResponseModel {
    std::int64_t status = 200;
    std::string message;
    std::optional<PaymentOrderData> data;

    static PaymentStatusResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PaymentStatusResponseModel&) const = default;
};

}  // namespace app
