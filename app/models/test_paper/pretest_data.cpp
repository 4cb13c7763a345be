/*
 * Converts the answers asked before a test between JSON and PretestData. A single field table
 * drives both directions, so fromJson and toJson use the same keys, and a field added to the table
 * takes effect in both.
 */
#include "app/models/test_paper/pretest_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<PretestData> kPretestDataFields{"pre-test data",
                                                   {
                                                       {"district", &PretestData::district},
                                                       {"category", &PretestData::category},
                                                       {"gender", &PretestData::gender},
                                                   }};

}  // namespace

PretestData PretestData::fromJson(const nlohmann::ordered_json& map) { return kPretestDataFields.read(map); }
nlohmann::ordered_json PretestData::toJson() const { return kPretestDataFields.write(*this); }

}  // namespace app
