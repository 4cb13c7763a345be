#include "app/models/telegram_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

TelegramData TelegramData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "telegram data");
    TelegramData record;
    record.id = json::requireText(map, "id");
    record.itemType = json::requireText(map, "item_type");
    record.courseId = json::requireText(map, "course_id");
    record.groupName = json::requireText(map, "group_name");
    record.link = json::requireText(map, "link");
    record.datetime = json::requireDateTime(map, "datetime");
    record.status = json::requireText(map, "status");
    return record;
}

nlohmann::ordered_json TelegramData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "item_type", itemType);
    json::appendMember(out, "course_id", courseId);
    json::appendMember(out, "group_name", groupName);
    json::appendMember(out, "link", link);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    json::appendMember(out, "status", status);
    return out;
}

}  // namespace app
