/*
 * Converts the recognised photo question, with its matches, between JSON and its struct through
 * one shared table.
 */
#include "app/models/doubtnut_question_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// matchedQuestions is an optional vector, so an absent list can be told from an empty one, and ==
// treats the two as unequal.
const json::Fields<DoubtnutQuestionData> kDoubtnutQuestionDataFields{
    "asked question",
    {
        {"question_id", &DoubtnutQuestionData::questionId},
        {"ocr_text", &DoubtnutQuestionData::ocrText},
        {"question_image", &DoubtnutQuestionData::questionImage},
        {"matched_questions", &DoubtnutQuestionData::matchedQuestions},
    }};

}  // namespace

DoubtnutQuestionData DoubtnutQuestionData::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtnutQuestionDataFields.read(map);
}

nlohmann::ordered_json DoubtnutQuestionData::toJson() const {
    return kDoubtnutQuestionDataFields.write(*this);
}

}  // namespace app
