/*
 * Converts the test maker's series, sections and their two list replies to and from JSON. Each of
 * the four structs has its own constant key table, and its fromJson() and toJson() are thin calls
 * into that table. The reply structs hold vectors of the series and section structs, so a reply is
 * a status and two texts around a list of such records.
 */
#include "app/models/test_maker/test_maker_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<TestMakerTestSeriesData> kTestMakerSeriesFields{
    "test maker series",
    {
        {"id", &TestMakerTestSeriesData::id},
        {"name", &TestMakerTestSeriesData::name},
        {"logo", &TestMakerTestSeriesData::logo},
    }};

// "max_questions" stays text in both directions. A caller that needs to compute with it has to
// convert it and deal with text that isn't a number.
const json::Fields<TestMakerSectionData> kTestMakerSectionFields{
    "test maker section",
    {
        {"section_id", &TestMakerSectionData::sectionId},
        {"section_image_link", &TestMakerSectionData::sectionImageLink},
        {"section_title", &TestMakerSectionData::sectionTitle},
        {"max_questions", &TestMakerSectionData::maxQuestions},
    }};

// "msg" and "message" are two separate keys with a member each. Neither stands in for the other,
// so both must be present in a reply.
const json::Fields<TestMakerTestSeriesResponse> kTestMakerSeriesReplyFields{
    "test maker series reply",
    {
        {"status", &TestMakerTestSeriesResponse::status},
        {"msg", &TestMakerTestSeriesResponse::msg},
        {"data", &TestMakerTestSeriesResponse::data},
        {"message", &TestMakerTestSeriesResponse::message},
    }};

// Same keys as the series reply; only the element type of "data" differs, so a change to the reply
// format has to be made in both tables.
const json::Fields<TestMakerSectionResponse> kTestMakerSectionReplyFields{
    "test maker sections reply",
    {
        {"status", &TestMakerSectionResponse::status},
        {"msg", &TestMakerSectionResponse::msg},
        {"data", &TestMakerSectionResponse::data},
        {"message", &TestMakerSectionResponse::message},
    }};

}  // namespace

TestMakerTestSeriesData TestMakerTestSeriesData::fromJson(const nlohmann::ordered_json& map) {
    return kTestMakerSeriesFields.read(map);
}
nlohmann::ordered_json TestMakerTestSeriesData::toJson() const { return kTestMakerSeriesFields.write(*this); }

TestMakerSectionData TestMakerSectionData::fromJson(const nlohmann::ordered_json& map) {
    return kTestMakerSectionFields.read(map);
}
nlohmann::ordered_json TestMakerSectionData::toJson() const { return kTestMakerSectionFields.write(*this); }

TestMakerTestSeriesResponse TestMakerTestSeriesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestMakerSeriesReplyFields.read(map);
}
nlohmann::ordered_json TestMakerTestSeriesResponse::toJson() const {
    return kTestMakerSeriesReplyFields.write(*this);
}

TestMakerSectionResponse TestMakerSectionResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTestMakerSectionReplyFields.read(map);
}
nlohmann::ordered_json TestMakerSectionResponse::toJson() const {
    return kTestMakerSectionReplyFields.write(*this);
}

}  // namespace app
