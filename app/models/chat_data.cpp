#include "app/models/chat_data.h"

#include "app/models/json_fields.h"
#include "app/models/json_scalar_lists.h"

namespace app {
namespace {

using json::omittedWhenAbsent;

const json::Codec<std::optional<std::vector<std::string>>> kTopics{
    [](const json::Json& object, std::string_view key) -> std::optional<std::vector<std::string>> {
        if (!json::member(object, key)) return std::nullopt;
        return json::textList.read(object, key);
    },
    [](const std::optional<std::vector<std::string>>& topics) {
        return topics ? json::Json(*topics) : json::Json(nullptr);
    }};

const json::Fields<ChatData> kChatDataFields{
    "chat message",
    {
        {"userId", &ChatData::userId, omittedWhenAbsent},
        {"userName", &ChatData::userName, omittedWhenAbsent},
        {"userComment", &ChatData::userComment, omittedWhenAbsent},
        {"userPhone", &ChatData::userPhone, omittedWhenAbsent},
        {"userFlag", &ChatData::userFlag, omittedWhenAbsent},
        {"userEmail", &ChatData::userEmail, omittedWhenAbsent},
        {"readStatus", &ChatData::readStatus, omittedWhenAbsent},
        {"image", &ChatData::image, omittedWhenAbsent},
        {"userTime", &ChatData::userTime, omittedWhenAbsent},
        {"type", &ChatData::type, omittedWhenAbsent},
        {"url", &ChatData::url, omittedWhenAbsent},
        {"postedAt", &ChatData::postedAt},
        {"topics", &ChatData::topics, kTopics, omittedWhenAbsent},
        {"video_id", &ChatData::videoId, omittedWhenAbsent},
        {"course_id", &ChatData::courseId, omittedWhenAbsent},
        {"yt_flag", &ChatData::ytFlag, omittedWhenAbsent},
        {"folder_wise_course", &ChatData::folderWiseCourse, omittedWhenAbsent},
        {"pollId", &ChatData::pollId, omittedWhenAbsent},
        {"pollStatus", &ChatData::pollStatus, omittedWhenAbsent},
        {"question", &ChatData::question, omittedWhenAbsent},
    }};

}  // namespace

std::optional<ChatData> ChatData::fromRTDB(const nlohmann::ordered_json& map) {
    if (!map.is_object()) return std::nullopt;
    try {
        return kChatDataFields.read(map);
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

nlohmann::ordered_json ChatData::toJson() const { return kChatDataFields.write(*this); }

std::vector<ChatData> validOnly(const std::vector<std::optional<ChatData>>& records) {
    std::vector<ChatData> valid;
    for (const std::optional<ChatData>& record : records)
        if (record) valid.push_back(*record);
    return valid;
}

}  // namespace app
