/*
 * Reads a job notification from a JSON object and writes it back through one shared table, so both
 * directions use the same keys.
 */
#include "app/models/job_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Each row is a plain text with no rule, so a missing, null or numeric "id" fails the whole read;
// row order is the written key order.
const json::Fields<JobData> kJobDataFields{"job data",
                                           {
                                               {"id", &JobData::id},
                                               {"title", &JobData::title},
                                               {"title_hi", &JobData::titleHi},
                                               {"link", &JobData::link},
                                               {"category", &JobData::category},
                                               {"image", &JobData::image},
                                           }};

}  // namespace

JobData JobData::fromJson(const nlohmann::ordered_json& map) { return kJobDataFields.read(map); }

nlohmann::ordered_json JobData::toJson() const { return kJobDataFields.write(*this); }

}  // namespace app
