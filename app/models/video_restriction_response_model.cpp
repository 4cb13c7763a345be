/*
 * Reads and writes the view-limit reply and the data object nested in it, each through its own key
 * table. Only the count of views left needs a custom codec, because its JSON type varies.
 */
#include "app/models/video_restriction_response_model.h"

#include <charconv>

#include "app/models/json_fields.h"

namespace app {
namespace {

// Views left come as a number or a text; anything that is not a whole number counts as none.
constexpr json::Codec<std::int64_t> kViewsLeftCodec{
    [](const json::Json& map, std::string_view key) -> std::int64_t {
        const json::Json* value = json::member(map, key);
        if (!value) return 0;
        // The number 3 and the text "3" both become "3" here, so one parser serves both.
        const std::string text = json::textForm(*value);
        std::int64_t views = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), views);
        // from_chars stops at the first character that does not fit, so "12abc" parses as 12
        // without an error; comparing `end` with the end of the text turns it into 0. Empty,
        // overflowing, "+5" and " 5" inputs also give 0, while "-1" stays -1.
        return error == std::errc() && end == text.data() + text.size() ? views : 0;
    },
    &json::asJson<std::int64_t>};

const json::Fields<VideoRestrictionDataModel> kVideoRestrictionDataFields{
    "view limit",
    {
        {"time_left", &VideoRestrictionDataModel::timeLeft},
        {"video_views_left", &VideoRestrictionDataModel::videoViewsLeft, kViewsLeftCodec},
    }};

// The row for "data" relies on the nested model's own reading rules.
const json::Fields<VideoRestrictionResponseModel> kVideoRestrictionResponseFields{
    "view limit reply",
    {
        {"status", &VideoRestrictionResponseModel::status},
        {"message", &VideoRestrictionResponseModel::message},
        {"data", &VideoRestrictionResponseModel::data},
    }};

}  // namespace

VideoRestrictionDataModel VideoRestrictionDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kVideoRestrictionDataFields.read(map);
}

nlohmann::ordered_json VideoRestrictionDataModel::toJson() const {
    return kVideoRestrictionDataFields.write(*this);
}

VideoRestrictionResponseModel VideoRestrictionResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kVideoRestrictionResponseFields.read(map);
}

nlohmann::ordered_json VideoRestrictionResponseModel::toJson() const {
    return kVideoRestrictionResponseFields.write(*this);
}

}  // namespace app
