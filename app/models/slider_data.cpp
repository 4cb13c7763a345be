#include "app/models/slider_data.h"

#include "app/models/json_read.h"

namespace app {

SliderData SliderData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "slider data");
    SliderData record;
    record.id = json::requireText(map, "id");
    record.imageLink = json::requireText(map, "ImageLink");
    record.typeFlag = json::optValue(map, "TypeFlag").value_or(json::Json());
    record.itemId = json::requireText(map, "Item_id");
    record.title = json::requireText(map, "title");
    record.url = json::requireText(map, "url");
    return record;
}

nlohmann::ordered_json SliderData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "ImageLink", imageLink);
    json::appendMember(out, "TypeFlag", typeFlag);
    json::appendMember(out, "Item_id", itemId);
    json::appendMember(out, "title", title);
    json::appendMember(out, "url", url);
    return out;
}

}  // namespace app
