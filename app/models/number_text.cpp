#include "app/models/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace app::number_text {
namespace {

constexpr double kPlainLimit = 1e21;

std::string_view withoutBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// from_chars takes no "+"; a sign is allowed once, before the digits.
std::string_view unsignedPart(std::string_view text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// "1e-07" -> "1e-7", "1.5e+21" stays: the exponent without leading zeros, its sign kept.
std::string exponentForm(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    if (e == std::string::npos || e + 2 > text.size()) return text;
    std::string digits = text.substr(e + 2);
    while (digits.size() > 1 && digits.front() == '0') digits.erase(digits.begin());
    return text.substr(0, e + 2) + digits;
}

}  // namespace

std::string decimalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double size = std::fabs(value);
    if (size >= kPlainLimit || (size != 0 && size < 1e-6)) return exponentForm(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

double roundTwoPlaces(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= kPlainLimit) return value;
    const double size = std::fabs(value);
    // The product is rounded; fma gives its exact error, so the half-way test sees the value as
    // it is in binary, not as the product happened to round.
    const double product = size * 100.0;
    const double error = std::fma(size, 100.0, -product);
    const double whole = std::floor(product);
    const double fraction = product - whole;  // exact: both are below 2^70 and close together
    // The error is at most half a unit of the product, so it only decides an exact half.
    const bool up = fraction > 0.5 || (fraction == 0.5 && error >= 0);
    const double rounded = (whole + (up ? 1 : 0)) / 100.0;
    return std::signbit(value) ? -rounded : rounded;
}

std::optional<double> readDecimal(std::string_view text) {
    bool negative = false;
    const std::string_view digits = unsignedPart(withoutBlanks(text), negative);
    // Only digits or a point may start the number: from_chars would also take "inf" and "nan".
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int64_t> readWhole(std::string_view text) {
    bool negative = false;
    const std::string_view digits = unsignedPart(withoutBlanks(text), negative);
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return std::nullopt;
    std::uint64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    if (value > limit) return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

}  // namespace app::number_text
