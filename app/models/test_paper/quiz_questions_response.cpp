#include "app/models/test_paper/quiz_questions_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<QuizQuestionsResponse> kQuizQuestionsResponseFields =
    json::envelope<QuizQuestionsResponse, E::status, E::message, E::data, E::total>("quiz questions");

}  // namespace

QuizQuestionsResponse QuizQuestionsResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuizQuestionsResponseFields.read(map);
}

nlohmann::ordered_json QuizQuestionsResponse::toJson() const {
    return kQuizQuestionsResponseFields.write(*this);
}

}  // namespace app
