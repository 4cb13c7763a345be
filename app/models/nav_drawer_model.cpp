/*
 * Maps drawer entries to and from JSON through one shared table and describes them as text. The
 * kind goes through its own codec, which translates between the wire string and the enum.
 */
#include "app/models/nav_drawer_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

constexpr json::Codec<NavDrawerItemType> kNavDrawerItemTypeCodec{
    [](const json::Json& map, std::string_view key) {
        // A kind that is not text fails the read, but an unknown text becomes `none` and would be
        // written back as "NONE".
        return navDrawerItemTypeFromString(json::requireText(map, key));
    },
    [](const NavDrawerItemType& type) { return json::Json(std::string(wireString(type))); }};

const json::Fields<NavDrawerModel> kNavDrawerModelFields{
    "nav drawer item",
    {
        {"position", &NavDrawerModel::position},
        {"title", &NavDrawerModel::title},
        {"type", &NavDrawerModel::type, kNavDrawerItemTypeCodec},
        {"url", &NavDrawerModel::url},
    }};

}  // namespace

NavDrawerModel NavDrawerModel::fromJson(const nlohmann::ordered_json& map) {
    return kNavDrawerModelFields.read(map);
}

nlohmann::ordered_json NavDrawerModel::toJson() const { return kNavDrawerModelFields.write(*this); }

std::string NavDrawerModel::toString() const {
    // Shows the kind by its wire string, such as "MY_COURSES", not by its enumerator name.
    return "NavDrawerItem(position: " + std::to_string(position) + ", title: " + title +
           ", type: " + std::string(wireString(type)) + ", url: " + url + ")";
}

}  // namespace app
