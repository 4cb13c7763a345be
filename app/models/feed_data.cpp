#include "app/models/feed_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

FeedData FeedData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "feed data");
    FeedData record;
    record.id = json::requireText(map, "id");
    record.courseId = json::requireText(map, "course_id");
    record.sortingparam = json::requireText(map, "sortingparam");
    record.title = json::requireText(map, "title");
    record.language = json::requireText(map, "language");
    record.imageUrl = json::requireText(map, "image_url");
    record.itemType = json::requireText(map, "item_type");
    record.itemId = json::requireText(map, "item_id");
    record.url = json::requireText(map, "url");
    record.addedOn = json::requireDateTime(map, "added_on");
    record.videoUrl = json::requireText(map, "video_url");
    record.description = json::optText(map, "description").value_or(std::string());
    return record;
}

nlohmann::ordered_json FeedData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "course_id", courseId);
    json::appendMember(out, "sortingparam", sortingparam);
    json::appendMember(out, "title", title);
    json::appendMember(out, "language", language);
    json::appendMember(out, "image_url", imageUrl);
    json::appendMember(out, "item_type", itemType);
    json::appendMember(out, "item_id", itemId);
    json::appendMember(out, "url", url);
    json::appendMember(out, "added_on", json::dateTimeText(addedOn));
    json::appendMember(out, "video_url", videoUrl);
    json::appendMember(out, "description", description);
    return out;
}

}  // namespace app
