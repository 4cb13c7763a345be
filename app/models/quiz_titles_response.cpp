/*
 * Reads and writes a list of quizzes through an envelope table; the OrEmpty parts let a reply
 * without "msg" or "message" still read, while "status" and "data" stay strict.
 */
#include "app/models/quiz_titles_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
const json::Fields<QuizTitlesResponse> kQuizTitlesResponseFields =
    json::envelope<QuizTitlesResponse, E::status, E::msgOrEmpty, E::data, E::messageOrEmpty>("quiz titles");

}  // namespace

QuizTitlesResponse QuizTitlesResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuizTitlesResponseFields.read(map);
}

nlohmann::ordered_json QuizTitlesResponse::toJson() const { return kQuizTitlesResponseFields.write(*this); }

}  // namespace app
