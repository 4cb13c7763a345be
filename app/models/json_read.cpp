/*
 * Looks up members of JSON objects and converts them to C++ values, failing with JsonReadError
 * when one does not fit. Lookups by key go through member, which treats missing and null alike;
 * the require readers turn that into an error, while the opt readers pass it on as empty. The
 * remaining functions work on a value already in hand, such as text forms, switches and colours.
 */
#include "app/models/json_read.h"

#include <charconv>

#include "app/models/number_text.h"

namespace app::json {
namespace {

// A null `found` means there was no value, so the message ends "but it is missing"; otherwise it
// names the JSON type, as in "must be a list, not string". Being noreturn, it lets optWholeNumber
// end on this call without a return.
[[noreturn]] void fail(std::string_view key, std::string_view expected, const Json* found) {
    std::string text = "type error: \"" + std::string(key) + "\" must be " + std::string(expected);
    text += found ? std::string(", not ") + found->type_name() : std::string(", but it is missing");
    throw JsonReadError(text);
}

const Json& present(const Json& object, std::string_view key, std::string_view expected) {
    const Json* value = member(object, key);
    if (!value) fail(key, expected, nullptr);
    return *value;
}

}  // namespace

// The pointer leads into `object`, so it must not be used after that object is changed or
// destroyed. A value that is not an object has no members and gives nullptr rather than an error.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const Json& requireObjectValue(const Json& value, std::string_view what) {
    // A null value is reported as missing, in line with how null members are treated.
    if (!value.is_object()) fail(what, "an object", value.is_null() ? nullptr : &value);
    return value;
}

const Json& requireArrayValue(const Json& value, std::string_view what) {
    if (!value.is_array()) fail(what, "a list", value.is_null() ? nullptr : &value);
    return value;
}

const Json& requireObject(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "an object");
    if (!value.is_object()) fail(key, "an object", &value);
    return value;
}

const Json& requireArray(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "a list");
    if (!value.is_array()) fail(key, "a list", &value);
    return value;
}

bool requireBool(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "a boolean");
    if (!value.is_boolean()) fail(key, "a boolean", &value);
    return value.get<bool>();
}

std::string requireText(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "a text");
    if (!value.is_string()) fail(key, "a text", &value);
    return value.get<std::string>();
}

std::optional<std::string> optText(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(key, "a text", value);
    return value->get<std::string>();
}

double requireNumber(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "a number");
    if (!value.is_number()) fail(key, "a number", &value);
    return value.get<double>();
}

std::int64_t requireInteger(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "an integer");
    // A real fails even when it is whole: 3.0 is stored as a floating-point number, not an
    // integer.
    if (!value.is_number_integer()) fail(key, "an integer", &value);
    return value.get<std::int64_t>();
}

std::optional<std::int64_t> optInteger(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_number_integer()) fail(key, "an integer", value);
    return value->get<std::int64_t>();
}

std::optional<Json> optValue(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    // Returns a copy, so the result stays usable after `object` is gone.
    return *value;
}

std::string textOrEmpty(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value && !value->is_null() ? textForm(*value) : std::string();
}

std::string textForm(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Other values become their compact JSON: 12 gives "12", true gives "true", and a list or
    // object its whole serialised text.
    return value.dump();
}

bool textFormIsOne(const Json* value) {
    if (!value) return false;
    if (value->is_string()) return value->get_ref<const std::string&>() == "1";
    // A real 1.0 is not an integer here and stays off, just as its text form "1.0" differs from
    // "1".
    if (value->is_number_integer()) return value->get<std::int64_t>() == 1;
    return false;
}

std::optional<std::uint32_t> colourValue(const Json& value) {
    // The mask keeps the low 32 bits, so a negative integer works too: -1 becomes 0xFFFFFFFF,
    // opaque white.
    if (value.is_number_integer()) return static_cast<std::uint32_t>(value.get<std::int64_t>() & 0xFFFFFFFF);
    if (!value.is_string()) return std::nullopt;
    std::string digits;
    for (char c : value.get_ref<const std::string&>())
        if (c != '#') digits.push_back(c);
    // Six digits carry no alpha, so "#2196F3" becomes "FF2196F3" and reads as 0xFF2196F3.
    if (digits.size() == 6) digits = "FF" + digits;
    if (digits.size() != 8) return std::nullopt;
    std::uint32_t colour = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), colour, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so the end must be checked as well. "0x123456" has eight characters but stops after the "0"
    // and is no colour.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return colour;
}

std::optional<std::uint32_t> optColour(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value ? colourValue(*value) : std::nullopt;
}

std::optional<double> optNumberOrText(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    // from_chars does not skip leading blanks, and trailing ones would fail the end check below,
    // so both are trimmed first: " 3.5 " reads as 3.5.
    const auto first = text.find_first_not_of(" \t\n\r");
    const auto last = text.find_last_not_of(" \t\n\r");
    double number = 0;
    // A text of blanks alone has no first character to point at; both pointers then go to its end,
    // and the empty range fails below. A truly empty text has already been answered as absent.
    const char* begin = first == std::string::npos ? text.data() + text.size() : text.data() + first;
    const char* stop = first == std::string::npos ? begin : text.data() + last + 1;
    const auto [end, error] = std::from_chars(begin, stop, number);
    // The whole trimmed text must be used up, so "12abc" fails instead of reading as 12.
    if (begin == stop || error != std::errc() || end != stop)
        throw JsonReadError("type error: \"" + std::string(key) + "\" must be a number, not \"" + text +
                            "\"");
    return number;
}

std::optional<std::int64_t> optWholeNumber(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // A text that readWhole cannot read falls through to the failure below, together with reals,
    // booleans, lists and objects.
    if (value->is_string())
        if (const auto number = number_text::readWhole(value->get_ref<const std::string&>())) return number;
    fail(key, "a whole number", value);
}

std::int64_t requireWholeNumber(const Json& object, std::string_view key) {
    const std::optional<std::int64_t> number = optWholeNumber(object, key);
    // A value of the wrong kind has already failed inside optWholeNumber, so an empty result here
    // can mean just missing or null, and the error says missing.
    if (!number) fail(key, "a whole number", nullptr);
    return *number;
}

}  // namespace app::json
