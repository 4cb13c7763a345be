#include "app/models/test_paper/quiz_questions_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
using Reply = QuizQuestionsResponse;
// The count is the server's own and nothing shows it: it may come as text, or not at all.
const json::Fields<Reply> kQuizQuestionsResponseFields{
    "quiz questions",
    {
        json::envelopeField<Reply, E::status>(),
        json::envelopeField<Reply, E::messageOrEmpty>(),
        json::envelopeField<Reply, E::data>(),
        {"total", &Reply::total, json::wholeNumber, json::absentWhenUnreadable},
    }};

}  // namespace

QuizQuestionsResponse QuizQuestionsResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuizQuestionsResponseFields.read(map);
}

nlohmann::ordered_json QuizQuestionsResponse::toJson() const {
    return kQuizQuestionsResponseFields.write(*this);
}

}  // namespace app
