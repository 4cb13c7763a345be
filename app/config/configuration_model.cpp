/*
 * Reads and writes the whole configuration by expanding the switch and block lists, so a new entry
 * in either list reaches both directions. The two JSON forms share one reader and differ only in
 * how the switches are read.
 */
#include "app/config/configuration_model.h"

namespace app {
namespace {

template <bool serverForm>
ConfigurationModel read(const nlohmann::ordered_json& data) {
    json::requireObjectValue(data, "configuration");
    ConfigurationModel model;
// The form is chosen at compile time. A server text "1" gives true, while the stored form asks for
// a real boolean.
#define READ_SWITCH(field, key)                                     \
    if constexpr (serverForm)                                       \
        model.field = json::textFormIsOne(json::member(data, key)); \
    else                                                            \
        model.field = json::requireBool(data, key);
#define READ_BLOCK(member, key, Type) model.member = Type::fromJson(json::requireObject(data, key));
    VELMORA_CONFIGURATION_SWITCHES(READ_SWITCH)
    VELMORA_CONFIGURATION_BLOCKS(READ_BLOCK)
#undef READ_SWITCH
#undef READ_BLOCK
    return model;
}

}  // namespace

ConfigurationModel ConfigurationModel::fromServerJson(const nlohmann::ordered_json& data) {
    return read<true>(data);
}

ConfigurationModel ConfigurationModel::fromJson(const nlohmann::ordered_json& map) {
    return read<false>(map);
}

ConfigurationModel ConfigurationModel::fromRawJson(std::string_view text) {
    nlohmann::ordered_json map;
    try {
        map = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Rethrown as JsonReadError so that callers handle bad syntax and bad content as one type.
        throw JsonReadError(std::string("stored configuration is not JSON: ") + e.what());
    }
    return fromJson(map);
}

nlohmann::ordered_json ConfigurationModel::toJson() const {
    // The ordered object keeps insertion order: switches first, then blocks.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
#define WRITE_SWITCH(member, key) json::appendMember(out, key, member);
#define WRITE_BLOCK(member, key, Type) json::appendMember(out, key, member.toJson());
    VELMORA_CONFIGURATION_SWITCHES(WRITE_SWITCH)
    VELMORA_CONFIGURATION_BLOCKS(WRITE_BLOCK)
#undef WRITE_SWITCH
#undef WRITE_BLOCK
    return out;
}

int ConfigurationModel::blockKeyCount() {
#define COUNT_BLOCK(member, key, Type) +Type::keyCount
    // Expands to 0 plus each block's keyCount; the top-level switches are not counted.
    return 0 VELMORA_CONFIGURATION_BLOCKS(COUNT_BLOCK);
#undef COUNT_BLOCK
}

}  // namespace app
