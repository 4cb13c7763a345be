#pragma once

#include <optional>
#include <string>

namespace app {

// Where a gateway order's payment stands.
enum class PaymentStatus { pending, processing, processed, cancelled, error, failed };

// Compared in upper case; no text and any unknown text are `pending`.
PaymentStatus paymentStatusFromString(const std::optional<std::string>& text);
// The upper-case name the server uses ("PROCESSED").
std::string paymentStatusName(PaymentStatus status);

}  // namespace app
