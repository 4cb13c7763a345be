#pragma once

#include <optional>
#include <string>

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace app {

// A discount coupon: featured on a course, answered by the coupon operations, kept as the
// applied coupon.
struct DiscountDataModel {
    using Value = std::optional<nlohmann::ordered_json>;
    Value id;
    Value couponCode;
    Value percentOff;
    // Blank or "0": the percentage applies instead.
    Value flatPrice;
    Value userId;
    Value itemType;
    Value itemId;
    Value couponType;
    Value count;
    Value maxcount;
    QDateTime expiryDate;
    // The empty text when the key is missing.
    nlohmann::ordered_json couponMsg = "";
    // Blank or "0": no cap.
    Value maxdiscount;

    // Fails with JsonReadError when "expiry_date" is missing, not text or not a date and time.
    static DiscountDataModel fromJson(const nlohmann::ordered_json& map);
    static DiscountDataModel fromRawJson(const std::string& text);
    // "expiry_date" as ISO-8601 with milliseconds.
    nlohmann::ordered_json toJson() const;

    bool operator==(const DiscountDataModel&) const = default;
};

}  // namespace app
