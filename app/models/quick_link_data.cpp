#include "app/models/quick_link_data.h"

#include "app/models/json_date_time.h"
#include "app/models/json_read.h"

namespace app {

QuickLinkData QuickLinkData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "quick link data");
    QuickLinkData record;
    record.id = json::requireText(map, "id");
    record.title = json::requireText(map, "title");
    record.image = json::requireText(map, "image");
    record.link = json::requireText(map, "link");
    record.description = json::requireText(map, "description");
    record.sortingparam = json::requireText(map, "sortingparam");
    record.status = json::requireText(map, "status");
    record.datetime = json::requireDateTime(map, "datetime");
    return record;
}

nlohmann::ordered_json QuickLinkData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "title", title);
    json::appendMember(out, "image", image);
    json::appendMember(out, "link", link);
    json::appendMember(out, "description", description);
    json::appendMember(out, "sortingparam", sortingparam);
    json::appendMember(out, "status", status);
    json::appendMember(out, "datetime", json::dateTimeText(datetime));
    return out;
}

}  // namespace app
