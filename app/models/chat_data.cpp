/*
 * Reads chat records from the realtime database, writes them back and filters out the unreadable
 * ones. fromRTDB turns a bad record into an empty optional instead of an error, and validOnly then
 * drops the empties, so one bad child does not cost the whole list. One field table serves reading
 * and writing, with a special codec for the topics because the database can return a list as a
 * map.
 */
#include "app/models/chat_data.h"

#include "app/models/json_database_list.h"
#include "app/models/json_fields.h"
#include "app/models/json_scalar_lists.h"

namespace app {
namespace {

using json::omittedWhenAbsent;

// For example, {"0":"maths","1":"physics"} is rebuilt as ["maths","physics"] before the ordinary
// text list reader checks it.
const json::Codec<std::optional<std::vector<std::string>>> kTopics{
    [](const json::Json& object, std::string_view key) -> std::optional<std::vector<std::string>> {
        const json::Json* topics = json::member(object, key);
        if (!topics) return std::nullopt;
        if (topics->is_object()) {
            // The database gives a stored list back as a map of its indexes.
            if (std::optional<std::vector<json::Json>> elements = json::databaseList(*topics)) {
                // The list reader takes an enclosing object and a key, so the rebuilt list is
                // wrapped in a one-key object under the same key.
                json::Json asList = json::Json::object();
                asList[std::string(key)] = json::Json(std::move(*elements));
                return json::textList.read(asList, key);
            }
        }
        // Ordinary lists come here, and so do maps that do not form a list; the reader judges the
        // value as it was received.
        return json::textList.read(object, key);
    },
    [](const std::optional<std::vector<std::string>>& topics) {
        return topics ? json::Json(*topics) : json::Json(nullptr);
    }};

// postedAt is the one entry without omittedWhenAbsent: it is not optional, so it is written even
// when it is 0.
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
        // Read errors alone become an empty result; any other exception still reaches the caller.
        return std::nullopt;
    }
}

nlohmann::ordered_json ChatData::toJson() const { return kChatDataFields.write(*this); }

// Given A, empty, B this returns A, B; the records are copied and the input is left as it was.
std::vector<ChatData> validOnly(const std::vector<std::optional<ChatData>>& records) {
    std::vector<ChatData> valid;
    for (const std::optional<ChatData>& record : records)
        if (record) valid.push_back(*record);
    return valid;
}

}  // namespace app
