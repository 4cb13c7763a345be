#include "app/models/quick_links_response.h"

#include "app/models/json_list.h"

namespace app {

QuickLinksResponse QuickLinksResponse::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "quick links response");
    QuickLinksResponse record;
    record.status = json::requireInteger(map, "status");
    record.msg = json::requireText(map, "msg");
    record.data = json::requireListOf<QuickLinkData>(map, "data");
    record.message = json::requireText(map, "message");
    return record;
}

nlohmann::ordered_json QuickLinksResponse::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "status", status);
    json::appendMember(out, "msg", msg);
    json::appendMember(out, "data", json::listToJson(data));
    json::appendMember(out, "message", message);
    return out;
}

}  // namespace app
