#include "app/models/json_read.h"

namespace app::json {
namespace {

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

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const Json& requireObjectValue(const Json& value, std::string_view what) {
    if (!value.is_object()) fail(what, "an object", value.is_null() ? nullptr : &value);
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

std::int64_t requireInteger(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "an integer");
    if (!value.is_number_integer()) fail(key, "an integer", &value);
    return value.get<std::int64_t>();
}

double requireReal(const Json& object, std::string_view key) {
    const Json& value = present(object, key, "a number");
    if (!value.is_number()) fail(key, "a number", &value);
    return value.get<double>();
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
    return *value;
}

std::string textForm(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

bool textFormIsOne(const Json* value) {
    if (!value) return false;
    if (value->is_string()) return value->get_ref<const std::string&>() == "1";
    if (value->is_number_integer()) return value->get<std::int64_t>() == 1;
    return false;
}

}  // namespace app::json
