/*
 * Reads and writes the generation reply through one field table, so both directions share the same
 * keys and members. A key added here is picked up by fromJson and toJson alike, with no other code
 * to change.
 */
#include "app/models/test_paper/test_maker_generate_questions_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// No entry names a codec, so how a value is read follows from its member's type; the untyped
// "data" member can hold any JSON value.
const json::Fields<TestMakerGenerateQuestionsResponse> kGenerateQuestionsFields{
    "test maker questions reply",
    {
        {"status", &TestMakerGenerateQuestionsResponse::status},
        {"msg", &TestMakerGenerateQuestionsResponse::msg},
        {"data", &TestMakerGenerateQuestionsResponse::data},
        {"message", &TestMakerGenerateQuestionsResponse::message},
    }};

}  // namespace

TestMakerGenerateQuestionsResponse TestMakerGenerateQuestionsResponse::fromJson(
    const nlohmann::ordered_json& map) {
    return kGenerateQuestionsFields.read(map);
}

nlohmann::ordered_json TestMakerGenerateQuestionsResponse::toJson() const {
    return kGenerateQuestionsFields.write(*this);
}

}  // namespace app
