/*
 * Reads and writes chat messages through one table that ties each JSON key to its member, and
 * interprets the loosely typed "postedAt". fromJson() and toJson() share the table, so a key added
 * there reaches both directions. tryFromJson() wraps fromJson() for callers that skip unreadable
 * messages, while postedAtMillis() works later, on the value kept as it came.
 */
#include "app/models/live_comment_model.h"

#include <charconv>

#include "app/models/json_fields.h"

namespace app {
namespace {

// Required, of any type but null.
const json::Codec<json::Json> kAnyValue{
    [](const json::Json& object, std::string_view key) {
        const json::Json* value = json::member(object, key);
        if (!value) throw JsonReadError("\"" + std::string(key) + "\" is missing");
        return *value;
    },
    &json::asJson<json::Json>};

const json::Fields<LiveCommentModel> kLiveCommentFields{
    "live comment",
    {
        {"pinstatus", &LiveCommentModel::pinstatus},
        {"postedAt", &LiveCommentModel::postedAt, kAnyValue},
        {"userComment", &LiveCommentModel::userComment},
        {"userFlag", &LiveCommentModel::userFlag},
        {"userId", &LiveCommentModel::userId},
        {"userName", &LiveCommentModel::userName},
        {"userTime", &LiveCommentModel::userTime},
        {"sendFailed", &LiveCommentModel::sendFailed, json::omittedWhenAbsent},
    }};

}  // namespace

LiveCommentModel LiveCommentModel::fromJson(const nlohmann::ordered_json& map) {
    return kLiveCommentFields.read(map);
}

nlohmann::ordered_json LiveCommentModel::toJson() const { return kLiveCommentFields.write(*this); }

std::optional<LiveCommentModel> LiveCommentModel::tryFromJson(const nlohmann::ordered_json& map) {
    try {
        return fromJson(map);
    } catch (const JsonReadError&) {
        // Only a failed read becomes an empty result; other exceptions still reach the caller.
        return std::nullopt;
    }
}

std::int64_t LiveCommentModel::postedAtMillis() const {
    if (postedAt.is_number_integer()) return postedAt.get<std::int64_t>();
    if (postedAt.is_string()) {
        const std::string& text = postedAt.get_ref<const std::string&>();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole text: "1500" gives 1500, while "1500x", " 1500" and
        // "+1500" give 0, as does a number too large for 64 bits.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

}  // namespace app
