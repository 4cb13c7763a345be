/*
 * Converts a social link between JSON and its struct through one field table, and renders it as
 * one line of text. The link kind passes through its own codec, which relies on the wire-text
 * functions of the enum.
 */
#include "app/models/social_link_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Requires the text to be there but not to be known: an unlisted kind reads as web and is then
// written back as "WEB".
constexpr json::Codec<SocialLinkType> kSocialLinkTypeCodec{
    [](const json::Json& map, std::string_view key) {
        return socialLinkTypeFromJson(json::requireText(map, key));
    },
    [](const SocialLinkType& type) { return json::Json(socialLinkTypeWireText(type)); }};

// Written in the order read, so stored lists read back unchanged.
const json::Fields<SocialLinkModel> kSocialLinkModelFields{
    "social link",
    {
        {"page_id", &SocialLinkModel::pageId},
        {"icon", &SocialLinkModel::icon},
        {"position", &SocialLinkModel::position},
        {"url", &SocialLinkModel::url},
        {"type", &SocialLinkModel::type, kSocialLinkTypeCodec},
    }};

}  // namespace

SocialLinkModel SocialLinkModel::fromJson(const nlohmann::ordered_json& map) {
    return kSocialLinkModelFields.read(map);
}

nlohmann::ordered_json SocialLinkModel::toJson() const { return kSocialLinkModelFields.write(*this); }

std::string SocialLinkModel::toString() const {
    auto shown = [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); };
    // The app:: prefix is needed, because inside this member function the plain name toString
    // finds the member and not the enum's function.
    return "SocialLinkModel{icon: " + shown(icon) + ", type: " + app::toString(type) +
           ", url: " + shown(url) + ",pageId: " + shown(pageId) +
           ",position: " + (position ? std::to_string(*position) : "null") + "}";
}

}  // namespace app
