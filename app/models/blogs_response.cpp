#include "app/models/blogs_response.h"

#include "app/models/json_list.h"

namespace app {

BlogsResponse BlogsResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "blogs response");
    BlogsResponse record;
    record.status = json::requireInteger(map, "status");
    record.message = json::requireText(map, "message");
    record.data = json::requireListOf<BlogData>(map, "data");
    record.total = json::requireInteger(map, "total");
    return record;
}

nlohmann::ordered_json BlogsResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "total", total);
    return out;
}

}  // namespace app
