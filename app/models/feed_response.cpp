#include "app/models/feed_response.h"

#include "app/models/json_list.h"

namespace app {

FeedResponse FeedResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "feed response");
    FeedResponse record;
    record.status = json::requireInteger(map, "status");
    record.message = json::requireText(map, "message");
    record.data = json::requireListOf<FeedData>(map, "data");
    record.total = json::requireInteger(map, "total");
    return record;
}

nlohmann::ordered_json FeedResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "message", message);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "total", total);
    return out;
}

}  // namespace app
