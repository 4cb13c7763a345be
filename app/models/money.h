#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace app {

// An amount of money in whole minor units (hundredths), so that sums, percentages and comparisons
// are exact: 1000 − 847.46 is 152.54, never 152.53999999999996.
class Money {
public:
    // How a percentage or a value is brought to whole units.
    enum class Rounding {
        up,               // towards plus infinity (coupons, and the kicker after a coupon)
        nearestHalfAway,  // to the nearest, halves away from zero (the kicker at start)
    };

    constexpr Money() = default;
    static constexpr Money fromMinor(std::int64_t minor) { return Money(minor); }
    static constexpr Money whole(std::int64_t units) { return Money(units * 100); }

    // A decimal text in the C locale ("499.50", "-5", " 12.5 ", ".5"); digits past the second
    // place round to the nearest hundredth, halves away from zero. Nothing for any other text
    // ("12,5", "abc", "", "1e3", "NaN") and for amounts too large to hold.
    static std::optional<Money> parse(std::string_view text);
    // A JSON number (499, 499.5) or a text as parse() reads it; nothing for any other value.
    static std::optional<Money> fromJson(const nlohmann::ordered_json& value);

    constexpr std::int64_t minor() const { return m_minor; }
    constexpr bool isZero() const { return m_minor == 0; }

    // `rate` percent of this amount, brought to whole units.
    Money percent(Money rate, Rounding rounding) const;
    // This amount brought to whole units.
    Money rounded(Rounding rounding) const;

    // The decimal text with at least one fractional digit and no trailing zero past it: "1500.0",
    // "3000.5", "152.54", "-5.0".
    std::string text() const;
    // The same value as a JSON number (1500.0, 152.54).
    nlohmann::ordered_json toJson() const;
    double toDouble() const { return static_cast<double>(m_minor) / 100.0; }

    constexpr Money operator+(Money other) const { return Money(m_minor + other.m_minor); }
    constexpr Money operator-(Money other) const { return Money(m_minor - other.m_minor); }
    constexpr Money operator-() const { return Money(-m_minor); }
    Money& operator+=(Money other) {
        m_minor += other.m_minor;
        return *this;
    }
    Money& operator-=(Money other) {
        m_minor -= other.m_minor;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t minor) : m_minor(minor) {}

    std::int64_t m_minor = 0;
};

// The text form of a price on screen and on the wire: Money::text() of the amount, or the text
// itself when it is no number.
std::string moneyTextOf(std::string_view text);

}  // namespace app
