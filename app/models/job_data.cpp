#include "app/models/job_data.h"

#include "app/models/json_list.h"

namespace app {

JobData JobData::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "job data");
    JobData record;
    record.id = json::requireText(map, "id");
    record.title = json::requireText(map, "title");
    record.titleHi = json::requireText(map, "title_hi");
    record.link = json::requireText(map, "link");
    record.category = json::requireText(map, "category");
    record.image = json::requireText(map, "image");
    return record;
}

nlohmann::ordered_json JobData::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "id", id);
    json::appendMember(out, "title", title);
    json::appendMember(out, "title_hi", titleHi);
    json::appendMember(out, "link", link);
    json::appendMember(out, "category", category);
    json::appendMember(out, "image", image);
    return out;
}

}  // namespace app
