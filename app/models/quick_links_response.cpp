/*
 * Reads and writes the quick links reply through a table that json::envelope builds from a list of
 * reply parts instead of hand-written rows.
 */
#include "app/models/quick_links_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<QuickLinksResponse> kQuickLinksResponseFields =
    json::envelope<QuickLinksResponse, E::status, E::msg, E::data, E::message>("quick links response");

}  // namespace

QuickLinksResponse QuickLinksResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuickLinksResponseFields.read(map);
}

nlohmann::ordered_json QuickLinksResponse::toJson() const { return kQuickLinksResponseFields.write(*this); }

}  // namespace app
