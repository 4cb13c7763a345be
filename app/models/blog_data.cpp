#include "app/models/blog_data.h"

#include "app/models/json_read.h"

namespace app {

BlogData BlogData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "blog data");
    BlogData record;
    record.id = json::optValue(map, "id").value_or(json::Json());
    record.title = json::optValue(map, "title").value_or(json::Json());
    record.thumbnail = json::optValue(map, "thumbnail").value_or(json::Json());
    record.contentUrl = json::optValue(map, "content_url").value_or(json::Json());
    record.enable = json::optValue(map, "enable").value_or(json::Json());
    record.datetime = json::optValue(map, "datetime").value_or(json::Json());
    record.deleted = json::optValue(map, "deleted").value_or(json::Json());
    return record;
}

nlohmann::ordered_json BlogData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "title", title);
    json::appendMember(out, "thumbnail", thumbnail);
    json::appendMember(out, "content_url", contentUrl);
    json::appendMember(out, "enable", enable);
    json::appendMember(out, "datetime", datetime);
    json::appendMember(out, "deleted", deleted);
    return out;
}

}  // namespace app
