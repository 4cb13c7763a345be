#include "app/models/test_paper/section_details.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<SectionDetails> kSectionDetailsFields{
    "section",
    {
        {"section_id", &SectionDetails::sectionId},
        {"section_image_link", &SectionDetails::sectionImageLink},
        {"section_title", &SectionDetails::sectionTitle},
        {"max_question", &SectionDetails::maxQuestion},
        {"cutoff_score", &SectionDetails::cutoffScore},
        {"is_optional", &SectionDetails::isOptional},
        {"part_title", &SectionDetails::partTitle},
    }};

}  // namespace

SectionDetails SectionDetails::fromJson(const nlohmann::ordered_json& map) {
    return kSectionDetailsFields.read(map);
}

nlohmann::ordered_json SectionDetails::toJson() const { return kSectionDetailsFields.write(*this); }

}  // namespace app
