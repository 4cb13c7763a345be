#include "app/models/counselling_data_model.h"

#include "app/models/json_list.h"

namespace app {

CounsellingDataModel CounsellingDataModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "counselling data model");
    CounsellingDataModel record;
    record.cId = json::requireText(map, "c_id");
    record.cTitle = json::requireText(map, "c_title");
    record.cPrice = json::requireText(map, "c_price");
    record.cLink = json::requireText(map, "c_link");
    return record;
}

nlohmann::ordered_json CounsellingDataModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "c_id", cId);
    json::appendMember(out, "c_title", cTitle);
    json::appendMember(out, "c_price", cPrice);
    json::appendMember(out, "c_link", cLink);
    return out;
}

}  // namespace app
