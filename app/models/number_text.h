#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the server and the screens write them, in one place so every record and request
// agrees on the wire form.
namespace app::number_text {

// The shortest text that reads back as the same double, always with a fractional part in plain
// notation ("12.0", "7.5", "754.28", "-0.5"); exponent form below 1e-6 and from 1e21 on ("1e-7",
// "1.5e+21"); "NaN", "Infinity", "-Infinity".
std::string decimalText(double value);

// Two decimal places, decided on the exact binary value, halves away from zero: 1.125 gives 1.13,
// -1.125 gives -1.13, 2.675 (just under it in binary) gives 2.67. Values of 1e21 or more in size,
// infinities and NaN come back unchanged.
double roundTwoPlaces(double value);

// A decimal number in the C locale ("4", "-1", "0.25", ".5", "1e3"), blanks around it allowed;
// nothing for any other text (including "NaN" and "inf").
std::optional<double> readDecimal(std::string_view text);
// A whole number ("12", "-3", "+7"), blanks around it allowed; nothing for "12.0" or "1e3".
std::optional<std::int64_t> readWhole(std::string_view text);

}  // namespace app::number_text
