/*
 * Translates payment statuses to the server's names and back, searching one table in both
 * directions and falling back to pending when nothing matches.
 */
#include "app/models/payment_status.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<PaymentStatus, const char*>, 6> kNames{{
    {PaymentStatus::pending, "PENDING"},
    {PaymentStatus::processing, "PROCESSING"},
    {PaymentStatus::processed, "PROCESSED"},
    {PaymentStatus::cancelled, "CANCELLED"},
    {PaymentStatus::error, "ERROR"},
    {PaymentStatus::failed, "FAILED"},
}};

}  // namespace

PaymentStatus paymentStatusFromString(const std::optional<std::string>& text) {
    if (!text) return PaymentStatus::pending;
    std::string upper = *text;
    // toupper is undefined for negative char values, hence the unsigned char parameter.
    // "processed" becomes "PROCESSED" and matches; blanks are not trimmed, so "PROCESSED " would
    // read as pending.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& [status, name] : kNames)
        if (upper == name) return status;
    return PaymentStatus::pending;
}

std::string paymentStatusName(PaymentStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    return "PENDING";
}

}  // namespace app
