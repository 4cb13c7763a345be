#include "app/models/app_category_data.h"

#include "app/models/json_read.h"

namespace app {

AppCategoryData AppCategoryData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "app category data");
    AppCategoryData record;
    record.id = json::requireText(map, "id");
    record.name = json::requireText(map, "name");
    record.image = json::requireText(map, "image");
    record.description = json::requireText(map, "description");
    record.banner = json::requireText(map, "banner");
    record.video = json::requireText(map, "video");
    record.sortingparam = json::requireText(map, "sortingparam");
    record.status = json::requireText(map, "status");
    record.deleted = json::requireText(map, "deleted");
    return record;
}

nlohmann::ordered_json AppCategoryData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "name", name);
    json::appendMember(out, "image", image);
    json::appendMember(out, "description", description);
    json::appendMember(out, "banner", banner);
    json::appendMember(out, "video", video);
    json::appendMember(out, "sortingparam", sortingparam);
    json::appendMember(out, "status", status);
    json::appendMember(out, "deleted", deleted);
    return out;
}

}  // namespace app
