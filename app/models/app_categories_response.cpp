#include "app/models/app_categories_response.h"

#include "app/models/json_list.h"

namespace app {

AppCategoriesResponse AppCategoriesResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "app categories response");
    AppCategoriesResponse record;
    record.message = json::requireText(map, "message");
    record.status = json::requireInteger(map, "status");
    record.data = json::requireListOf<AppCategoryData>(map, "data");
    return record;
}

nlohmann::ordered_json AppCategoriesResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "message", message);
    json::appendMember(out, "status", status);
    json::appendMember(out, "data", json::listToJson(data));
    return out;
}

}  // namespace app
