#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/payment_status.h"

namespace app {

// The payment state of one gateway order; absent members read as empty texts and zeros.
struct PaymentOrderData {
    std::string orderId;
    std::int64_t userId = 0;
    // Any value, as its text.
    std::string itemId;
    std::int64_t itemType = 0;
    PaymentStatus status = PaymentStatus::pending;
    std::optional<std::string> createdAt;

    static PaymentOrderData fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const PaymentOrderData&) const = default;
};

}  // namespace app
