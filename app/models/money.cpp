/*
 * Does exact decimal arithmetic on hundredths held in a 64-bit integer. Texts and JSON floats
 * enter through parse(), JSON integers through a range check, and both stay within kMoneyLimit
 * units. percent() and rounded() share divideRounded(), which works in 128 bits; text() splits the
 * hundredths back into digits.
 */
#include "app/models/money.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/models/number_text.h"

namespace app {
namespace {

// Leaves room for the steps that follow the check: one more digit (units * 10 + 9) or the change
// to hundredths (units * 100) cannot overflow.
constexpr std::int64_t kMoneyLimit = std::numeric_limits<std::int64_t>::max() / 1000;

bool isMoneyBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// `numerator / denominator` (denominator > 0) brought to a whole number.
__int128 divideRounded(__int128 numerator, __int128 denominator, Money::Rounding rounding) {
    // Division truncates towards zero and the remainder takes the numerator's sign. So for `up`, 7
    // / 2 goes from 3 to 4, while -7 / 2 is already right at -3. For halves away from zero, 5 / 2
    // gives 3 and -5 / 2 gives -3.
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    if (remainder == 0) return quotient;
    if (rounding == Money::Rounding::up) return remainder > 0 ? quotient + 1 : quotient;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice >= denominator) quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

}  // namespace

std::optional<Money> Money::parse(std::string_view text) {
    while (!text.empty() && isMoneyBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isMoneyBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t units = 0;
    std::size_t at = 0;
    bool anyDigit = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        units = units * 10 + (text[at] - '0');
        if (units > kMoneyLimit) return std::nullopt;
        anyDigit = true;
    }
    std::int64_t fraction = 0;  // hundredths
    bool roundAway = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int place = 0;
        for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++place) {
            anyDigit = true;
            const int digit = text[at] - '0';
            // Only the third fractional digit decides the rounding; later ones are checked to be
            // digits and then ignored.
            if (place < 2)
                fraction = fraction * 10 + digit;
            else if (place == 2)
                roundAway = digit >= 5;
        }
        // Pads a short fraction to hundredths: ".5" becomes 50, not 5.
        for (; place < 2; ++place) fraction *= 10;
    }
    if (!anyDigit || at != text.size()) return std::nullopt;
    // The carry needs no special case: "0.999" is 0 + 99 + 1 = 100. The sign comes last, so
    // "-1.005" rounds away from zero to -101.
    std::int64_t minor = units * 100 + fraction + (roundAway ? 1 : 0);
    return Money(negative ? -minor : minor);
}

std::optional<Money> Money::fromJson(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        const std::int64_t units = value.get<std::int64_t>();
        // Checked before whole(), which multiplies by 100 without a check of its own.
        if (units > kMoneyLimit || units < -kMoneyLimit) return std::nullopt;
        return whole(units);
    }
    if (value.is_number_float()) return parse(number_text::decimalText(value.get<double>()));
    if (value.is_string()) return parse(value.get_ref<const std::string&>());
    return std::nullopt;
}

Money Money::percent(Money rate, Rounding rounding) const {
    // minor × rate's hundredths / 100 (percent) / 100 (rate's scale) / 100 (to units).
    const __int128 product = static_cast<__int128>(m_minor) * rate.m_minor;
    return whole(static_cast<std::int64_t>(divideRounded(product, 1000000, rounding)));
}

Money Money::rounded(Rounding rounding) const {
    return whole(static_cast<std::int64_t>(divideRounded(m_minor, 100, rounding)));
}

std::string Money::text() const {
    const std::int64_t size = m_minor < 0 ? -m_minor : m_minor;
    // The sign is written apart because -0.50 has 0 whole units, which would lose it.
    std::string out = (m_minor < 0 ? "-" : "") + std::to_string(size / 100) + '.';
    const std::int64_t cents = size % 100;
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
    return out;
}

nlohmann::ordered_json Money::toJson() const { return toDouble(); }

std::string moneyTextOf(std::string_view text) {
    const auto value = Money::parse(text);
    // A readable text is normalised (" 499.50 " gives "499.5"); any other comes back unchanged,
    // blanks included.
    return value ? value->text() : std::string(text);
}

}  // namespace app
