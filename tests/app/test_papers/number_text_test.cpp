/*
 * Pins how numbers are written as text, rounded to two places and read back from text. Each test
 * runs a table of values through one of these steps, with the reader checked as decimal and as
 * whole number on the same text. Comparisons are exact, because the resulting texts and doubles
 * must match to the last digit.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "app/models/number_text.h"

namespace app {
namespace {

using namespace number_text;

TEST(NumberTextTest, DecimalTextIsTheShortestFormWithAFractionalPart) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values get ".0". Plain digits are used below 1e21 and down to 0.000001; beyond those
    // bounds the text has an exponent.
    for (const Case& c :
         {Case{12, "12.0"}, Case{7.5, "7.5"}, Case{754.28, "754.28"}, Case{-0.5, "-0.5"},
          Case{0.1 + 0.2, "0.30000000000000004"}, Case{1e20, "100000000000000000000.0"}, Case{1e21, "1e+21"},
          Case{1.5e21, "1.5e+21"}, Case{1e-7, "1e-7"}, Case{0.000001, "0.000001"}, Case{0, "0.0"},
          Case{std::nan(""), "NaN"}, Case{-std::numeric_limits<double>::infinity(), "-Infinity"}}) {
        EXPECT_EQ(decimalText(c.value), c.text) << c.text;
    }
}

TEST(NumberTextTest, TwoPlaceRoundingDecidesOnTheBinaryValueWithHalvesAwayFromZero) {
    struct Case {
        double value;
        double rounded;
    };
    // 1.125 is stored exactly, so it is a true half and goes to 1.13. 2.675 and 1.005 are stored
    // slightly below their written value and therefore round down.
    for (const Case& c :
         {Case{1.125, 1.13}, Case{-1.125, -1.13}, Case{2.675, 2.67}, Case{1.005, 1.0}, Case{0.125, 0.13},
          Case{-0.125, -0.13}, Case{3.14159, 3.14}, Case{-2.5, -2.5}, Case{0.3 + 0.6, 0.9}}) {
        EXPECT_EQ(roundTwoPlaces(c.value), c.rounded) << decimalText(c.value);
    }
    // Doubles of this size have no fractional part, so the value must come back unchanged.
    EXPECT_EQ(roundTwoPlaces(1e21 + 1234567), 1e21 + 1234567);
    EXPECT_TRUE(std::isnan(roundTwoPlaces(std::nan(""))));
    // The result is zero but keeps its minus sign, which == could not show.
    EXPECT_TRUE(std::signbit(roundTwoPlaces(-0.001)));
}

TEST(NumberTextTest, NumbersAreReadInTheCLocaleWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<std::int64_t> whole;
    };
    // "12.0" and "1e3" are decimals but not whole numbers, although their values are. The last
    // text is one above the largest 64-bit integer: it reads as a decimal and gives no whole
    // number instead of wrapping round.
    for (const Case& c :
         {Case{"4", 4, 4}, Case{" -1 ", -1, -1}, Case{"+7", 7, 7}, Case{"0.25", 0.25, std::nullopt},
          Case{".5", 0.5, std::nullopt}, Case{"1e3", 1000, std::nullopt}, Case{"12.0", 12, std::nullopt},
          Case{"1,5", std::nullopt, std::nullopt}, Case{"", std::nullopt, std::nullopt},
          Case{"  ", std::nullopt, std::nullopt}, Case{"abc", std::nullopt, std::nullopt},
          Case{"nan", std::nullopt, std::nullopt}, Case{"inf", std::nullopt, std::nullopt},
          Case{"4 4", std::nullopt, std::nullopt}, Case{"--1", std::nullopt, std::nullopt},
          Case{"9223372036854775808", 9223372036854775808.0, std::nullopt}}) {
        EXPECT_EQ(readDecimal(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(readWhole(c.text), c.whole) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace app
