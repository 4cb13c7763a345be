/*
 * Converts the list reply to and from JSON through one envelope table that selects the same four
 * keys as the feed reply: status, message, data and total.
 */
#include "app/models/job_aler_list.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<JobAlerList> kJobAlerListFields =
    json::envelope<JobAlerList, E::status, E::message, E::data, E::total>("job aler list");

}  // namespace

JobAlerList JobAlerList::fromJson(const nlohmann::ordered_json& map) { return kJobAlerListFields.read(map); }

nlohmann::ordered_json JobAlerList::toJson() const { return kJobAlerListFields.write(*this); }

}  // namespace app
