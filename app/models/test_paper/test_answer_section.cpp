#include "app/models/test_paper/test_answer_section.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using AnswerSection = TestAnswerSection;

const json::Fields<AnswerSection> kAnswerSectionFields{
    "answer section",
    {
        {"max_question", &AnswerSection::maxQuestion},
        {"section_completed", &AnswerSection::sectionCompleted, json::keepsDefault},
        {"section_id", &AnswerSection::sectionId},
        {"section_image_link", &AnswerSection::sectionImageLink},
        {"section_title", &AnswerSection::sectionTitle},
        {"cutoff_score", &AnswerSection::cutoffScore},
        {"is_optional", &AnswerSection::isOptional},
        {"part_title", &AnswerSection::partTitle},
        {"questions", &AnswerSection::questions},
        {"translation", &AnswerSection::translation},
    }};

}  // namespace

TestAnswerSection TestAnswerSection::fromJson(const nlohmann::ordered_json& map) {
    return kAnswerSectionFields.read(map);
}

nlohmann::ordered_json TestAnswerSection::toJson() const { return kAnswerSectionFields.write(*this); }

TestAnswerSection TestAnswerSection::copyWith(Questions newQuestions) const {
    TestAnswerSection copy = *this;
    copy.questions = std::move(newQuestions);
    return copy;
}

}  // namespace app
