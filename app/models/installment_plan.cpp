/*
 * Converts one instalment to and from JSON through a key table, with a reader of its own for the
 * instalment number.
 */
#include "app/models/installment_plan.h"

#include <cctype>

#include "app/models/json_fields.h"

namespace app {
namespace {

// Accepts an optional sign and then at least one digit: "3", "+3" and "-3" pass, while "", "-" and
// "1.0" do not. Length is not limited, so a passing text may still overflow an integer.
bool isWholeNumber(const std::string& text) {
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start == text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

json::Json readInstalmentNumber(const json::Json& object, std::string_view key) {
    const json::Json* value = json::member(object, key);
    // The null test must come first, since the next operand dereferences the pointer.
    if (!value || !isWholeNumber(json::textForm(*value)))
        throw JsonReadError("format error: \"" + std::string(key) + "\" must be a whole number");
    // Returns the value in the kind it came in, so 1 stays a number and "1" stays text.
    return *value;
}

constexpr json::Codec<json::Json> kInstalmentNumber{&readInstalmentNumber, &json::asJson<json::Json>};

const json::Fields<InstallmentPlan> kInstallmentPlanFields{
    "instalment",
    {
        {"ins_no", &InstallmentPlan::insNo, kInstalmentNumber},
        {"ins_price", &InstallmentPlan::insPrice},
        {"ins_validity", &InstallmentPlan::insValidity},
        {"ins_canselect", &InstallmentPlan::insCanselect},
        {"ins_ispaid", &InstallmentPlan::insIspaid},
        {"ins_duedate", &InstallmentPlan::insDuedate},
        {"ins_expirydate", &InstallmentPlan::insExpirydate},
        {"currency", &InstallmentPlan::currency},
    }};

}  // namespace

InstallmentPlan InstallmentPlan::fromJson(const nlohmann::ordered_json& map) {
    return kInstallmentPlanFields.read(map);
}

nlohmann::ordered_json InstallmentPlan::toJson() const { return kInstallmentPlanFields.write(*this); }

}  // namespace app
