#include "app/models/test_paper/test_answer_section.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using AnswerSection = TestAnswerSection;

// A section needs its id and its questions; a missing question limit is none (0), a missing
// translation is none, and the shown values are empty when absent.
const json::Fields<AnswerSection> kAnswerSectionFields{
    "answer section",
    {
        {"max_question", &AnswerSection::maxQuestion, json::wholeNumber, json::keepsDefault},
        {"section_completed", &AnswerSection::sectionCompleted, json::keepsDefault},
        {"section_id", &AnswerSection::sectionId},
        {"section_image_link", &AnswerSection::sectionImageLink, json::textFormOrEmpty},
        {"section_title", &AnswerSection::sectionTitle, json::textFormOrEmpty},
        {"cutoff_score", &AnswerSection::cutoffScore, json::textFormOrEmpty},
        {"is_optional", &AnswerSection::isOptional, json::textFormOrEmpty},
        {"part_title", &AnswerSection::partTitle, json::textFormOrEmpty},
        {"questions", &AnswerSection::questions},
        {"translation", &AnswerSection::translation, json::keepsDefault},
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
