#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/config/payment_gateway.h"
#include "app/models/json_read.h"

// The blocks of the server configuration are plain records with one member per key. Each block
// lists its keys once, as X(KEY, Type) in stored order; these macros turn that list into the
// members, the reader and the writer, so a key is never written twice.
namespace app {

// An optional text: absent when the key is missing or null.
using ConfigText = std::optional<std::string>;
// A text that must be present.
using RequiredConfigText = std::string;

namespace config_io {

inline void read(const json::Json& block, const char* key, ConfigText& out) {
    out = json::optText(block, key);
}
inline void read(const json::Json& block, const char* key, RequiredConfigText& out) {
    out = json::requireText(block, key);
}
inline void read(const json::Json& block, const char* key, PaymentGateway& out) {
    out = paymentGatewayFromJson(json::member(block, key), key);
}

inline json::Json write(const ConfigText& value) { return json::textOrNull(value); }
inline json::Json write(const RequiredConfigText& value) { return value; }
inline json::Json write(PaymentGateway value) { return paymentGatewayName(value); }

}  // namespace config_io
}  // namespace app

#define VELMORA_CONFIG_MEMBER(key, Type) Type key{};
#define VELMORA_CONFIG_COUNT(key, Type) +1
#define VELMORA_CONFIG_READ(key, Type) ::app::config_io::read(map, #key, block.key);
#define VELMORA_CONFIG_WRITE(key, Type) ::app::json::appendMember(out, #key, ::app::config_io::write(key));

// Members, key count, reader, writer and equality of a block declared by its key list.
#define VELMORA_CONFIG_BLOCK(Name, KEYS)                          \
    KEYS(VELMORA_CONFIG_MEMBER)                                   \
    static constexpr int keyCount = 0 KEYS(VELMORA_CONFIG_COUNT); \
    static Name fromJson(const nlohmann::ordered_json& map);      \
    nlohmann::ordered_json toJson() const;                        \
    bool operator==(const Name&) const = default;

#define VELMORA_CONFIG_BLOCK_IO(Name, KEYS)                            \
    Name Name::fromJson(const nlohmann::ordered_json& map) {           \
        ::app::json::requireObjectValue(map, #Name);                   \
        Name block;                                                    \
        KEYS(VELMORA_CONFIG_READ)                                      \
        return block;                                                  \
    }                                                                  \
    nlohmann::ordered_json Name::toJson() const {                      \
        nlohmann::ordered_json out = nlohmann::ordered_json::object(); \
        KEYS(VELMORA_CONFIG_WRITE)                                     \
        return out;                                                    \
    }

// A course section: its switch, caption and position keys, as PREFIX_NAME, PREFIX_NAME_TITLE and
// PREFIX_NAME_POSITION.
#define VELMORA_CONFIG_SECTION(X, prefix, name) \
    X(prefix##_##name, ConfigText)              \
    X(prefix##_##name##_TITLE, ConfigText) X(prefix##_##name##_POSITION, ConfigText)
