#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One numbered instalment of a course price.
struct InstallmentPlan {
    using Value = std::optional<nlohmann::ordered_json>;
    // Any kind, but its text form is a whole number (1 is the first instalment).
    nlohmann::ordered_json insNo;
    double insPrice = 0;
    Value insValidity;
    // Compared with the numbers 0 (paid, cannot be chosen) and 1.
    Value insCanselect;
    Value insIspaid;
    Value insDuedate;
    Value insExpirydate;
    std::optional<std::string> currency;

    // Fails with JsonReadError when "ins_price" is not a number, "ins_no" is not a whole number
    // or "currency" is not text.
    static InstallmentPlan fromJson(const nlohmann::ordered_json& map);
    // "ins_price" always as a real (1500 is written 1500.0).
    nlohmann::ordered_json toJson() const;

    bool operator==(const InstallmentPlan&) const = default;
};

}  // namespace app
