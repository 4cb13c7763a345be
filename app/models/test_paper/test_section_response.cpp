/*
 * Reads and writes the section list reply with a field table put together from the shared reply
 * envelope, instead of spelling out its keys.
 */
#include "app/models/test_paper/test_section_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The parts are listed in the order of the struct's members. Both texts use the "OrEmpty" parts
// because msg and message are plain strings and cannot be absent.
const json::Fields<TestSectionResponse> kTestSectionResponseFields =
    json::envelope<TestSectionResponse, E::status, E::msgOrEmpty, E::data, E::messageOrEmpty>("section list");

}  // namespace

TestSectionResponse TestSectionResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestSectionResponseFields.read(map);
}

nlohmann::ordered_json TestSectionResponse::toJson() const { return kTestSectionResponseFields.write(*this); }

}  // namespace app
