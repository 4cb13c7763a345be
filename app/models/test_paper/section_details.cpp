#include "app/models/test_paper/section_details.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only the id is required; the other values are shown, in their text form and empty when absent.
// A missing question limit is none (0).
const json::Fields<SectionDetails> kSectionDetailsFields{
    "section",
    {
        {"section_id", &SectionDetails::sectionId},
        {"section_image_link", &SectionDetails::sectionImageLink, json::textFormOrEmpty},
        {"section_title", &SectionDetails::sectionTitle, json::textFormOrEmpty},
        {"max_question", &SectionDetails::maxQuestion, json::wholeNumber, json::keepsDefault},
        {"cutoff_score", &SectionDetails::cutoffScore, json::textFormOrEmpty},
        {"is_optional", &SectionDetails::isOptional, json::textFormOrEmpty},
        {"part_title", &SectionDetails::partTitle, json::textFormOrEmpty},
    }};

}  // namespace

SectionDetails SectionDetails::fromJson(const nlohmann::ordered_json& map) {
    return kSectionDetailsFields.read(map);
}

nlohmann::ordered_json SectionDetails::toJson() const { return kSectionDetailsFields.write(*this); }

}  // namespace app
