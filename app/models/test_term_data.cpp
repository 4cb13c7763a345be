/*
 * Reads and writes the four texts of a test's instructions through one key table shared by both
 * directions.
 */
#include "app/models/test_term_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The keys are the wire spelling, not the member names: "test_id" fills testId. Changing a key
// changes both what is accepted and what is written.
const json::Fields<TestTermData> kTestTermDataFields{"test instructions",
                                                     {
                                                         {"id", &TestTermData::id},
                                                         {"test_id", &TestTermData::testId},
                                                         {"terms", &TestTermData::terms},
                                                         {"terms_url", &TestTermData::termsUrl},
                                                     }};

}  // namespace

TestTermData TestTermData::fromJson(const nlohmann::ordered_json& map) {
    return kTestTermDataFields.read(map);
}

nlohmann::ordered_json TestTermData::toJson() const { return kTestTermDataFields.write(*this); }

}  // namespace app
