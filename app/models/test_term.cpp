/*
 * Binds three JSON keys to the members of TestTerm in one table that both fromJson and toJson go
 * through, so a key added or renamed there changes reading and writing together.
 */
#include "app/models/test_term.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<TestTerm> kTestTermFields{"test instructions reply",
                                             {
                                                 {"status", &TestTerm::status},
                                                 {"msg", &TestTerm::msg},
                                                 {"data", &TestTerm::data},
                                             }};

}  // namespace

TestTerm TestTerm::fromJson(const nlohmann::ordered_json& map) { return kTestTermFields.read(map); }

nlohmann::ordered_json TestTerm::toJson() const { return kTestTermFields.write(*this); }

}  // namespace app
