#include "app/models/social_link_model.h"

#include "app/models/json_read.h"

namespace app {

SocialLinkModel SocialLinkModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "social link");
    SocialLinkModel link;
    link.pageId = json::optText(map, "page_id");
    link.icon = json::optText(map, "icon");
    link.position = json::optInteger(map, "position");
    link.url = json::optText(map, "url");
    link.type = socialLinkTypeFromJson(json::requireText(map, "type"));
    return link;
}

nlohmann::ordered_json SocialLinkModel::toJson() const {
    json::Json out = json::Json::object();
    json::appendMember(out, "page_id", json::textOrNull(pageId));
    json::appendMember(out, "icon", json::textOrNull(icon));
    json::appendMember(out, "position", position ? json::Json(*position) : json::Json());
    json::appendMember(out, "url", json::textOrNull(url));
    json::appendMember(out, "type", socialLinkTypeWireText(type));
    return out;
}

std::string SocialLinkModel::toString() const {
    auto shown = [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); };
    return "SocialLinkModel{icon: " + shown(icon) + ", type: " + app::toString(type) + ", url: " + shown(url) +
           ",pageId: " + shown(pageId) + ",position: " + (position ? std::to_string(*position) : "null") + "}";
}

}  // namespace app
