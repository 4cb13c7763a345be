#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/models/json_read_error.h"

// The small readers every record shares. "Absent" means a missing member or JSON null; readers
// named require* fail with JsonReadError when the member is absent, and every typed reader fails
// when a present member has another type.
namespace app::json {

using Json = nlohmann::ordered_json;

// The member, or nullptr when it is missing or null.
const Json* member(const Json& object, std::string_view key);

// `value` itself must be a JSON object; `what` names it in the error.
const Json& requireObjectValue(const Json& value, std::string_view what);
// `value` itself must be a JSON list.
const Json& requireArrayValue(const Json& value, std::string_view what);

const Json& requireObject(const Json& object, std::string_view key);
const Json& requireArray(const Json& object, std::string_view key);
bool requireBool(const Json& object, std::string_view key);
std::string requireText(const Json& object, std::string_view key);

// Text or absent; any other type fails.
std::optional<std::string> optText(const Json& object, std::string_view key);
// A number (integer or real) that must be present.
double requireNumber(const Json& object, std::string_view key);
// An integer that must be present.
std::int64_t requireInteger(const Json& object, std::string_view key);
// Integer or absent; any other type fails.
std::optional<std::int64_t> optInteger(const Json& object, std::string_view key);
// Any value as received, absent for missing or null.
std::optional<Json> optValue(const Json& object, std::string_view key);
// The text form of a value (textForm), the empty text when missing or null: a record's field
// that screens show or pass on as they find it.
std::string textOrEmpty(const Json& object, std::string_view key);

// A colour as the app-settings documents send it: an integer is an ARGB colour (its low 32
// bits); a text, with every "#" removed, is 6 hex digits (made opaque) or 8 (ARGB). Anything else
// is no colour, never an error.
std::optional<std::uint32_t> colourValue(const Json& value);
std::optional<std::uint32_t> optColour(const Json& object, std::string_view key);
// A number that may come as text: a number as it is, a non-empty text parsed as a decimal (an
// unparsable one fails), an empty text or any other type absent.
std::optional<double> optNumberOrText(const Json& object, std::string_view key);
// A whole number that may come as text: an integer as it is, a text of one with blanks around it
// allowed (" 12 " is 12); absent for missing or null; any other value fails (a real, "12.5", a
// word, a boolean).
std::optional<std::int64_t> optWholeNumber(const Json& object, std::string_view key);
// The same, required.
std::int64_t requireWholeNumber(const Json& object, std::string_view key);

// The text form of a value as the server's switches are compared: a text is itself, a number its
// digits, true/false/null their literal names.
std::string textForm(const Json& value);
// A server switch: on when its text form is exactly "1" (so "1" and 1, not true or "true").
bool textFormIsOne(const Json* value);

// Switch texts: most are on only at exactly "1" (absent is off); a few are off only at exactly "0"
// (absent is on).
inline bool isOn(const std::optional<std::string>& value) { return value && *value == "1"; }
inline bool isOffOnlyAtZero(const std::optional<std::string>& value) { return !value || *value != "0"; }

// Writers: absent values go out as JSON null.
inline Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}
inline Json valueOrNull(const std::optional<Json>& value) { return value ? *value : Json(nullptr); }

// Appends a member that the writer knows is not there yet. The ordered object's own insert looks
// for the key first, which makes writing a record quadratic in its member count.
inline void appendMember(Json& object, const char* key, Json value) {
    auto& members = object.get_ref<Json::object_t&>();
    static_cast<Json::object_t::Container&>(members).emplace_back(key, std::move(value));
}

}  // namespace app::json
