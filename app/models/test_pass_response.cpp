/*
 * Converts the test-pass reply between JSON and its struct through one table of key and member
 * pairs. Both fromJson and toJson go through that table, so a key renamed or added there changes
 * reading and writing together.
 */
#include "app/models/test_pass_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using PassReply = TestPassResponse;
// The other members are optionals and can show that a key was missing. The list has no such state,
// so keepsDefault leaves it the empty vector.
const json::Fields<PassReply> kTestPassResponseFields{"test pass reply",
                                                      {
                                                          {"message", &PassReply::message},
                                                          {"status", &PassReply::status},
                                                          {"data", &PassReply::data, json::keepsDefault},
                                                          {"total", &PassReply::total},
                                                          {"ip", &PassReply::ip},
                                                          {"edu_ip", &PassReply::eduIp},
                                                          {"app_category", &PassReply::appCategory},
                                                      }};

}  // namespace

TestPassResponse TestPassResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestPassResponseFields.read(map);
}
nlohmann::ordered_json TestPassResponse::toJson() const { return kTestPassResponseFields.write(*this); }

}  // namespace app
