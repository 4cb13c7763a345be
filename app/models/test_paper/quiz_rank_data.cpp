/*
 * Reads and writes the rank reply of a quiz and the rank figures nested under its "data" key. Each
 * of the two types has its own field table, used in both directions, and the reply's table treats
 * the figures as one member.
 */
#include "app/models/test_paper/quiz_rank_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "full_scorers" carries a second rule, for a value that is missing or does not read; "rank"
// and "total" have none.
const json::Fields<QuizRankData> kQuizRankDataFields{
    "quiz rank",
    {
        {"rank", &QuizRankData::rank, json::wholeNumber},
        {"total", &QuizRankData::total, json::wholeNumber},
        {"full_scorers", &QuizRankData::fullScorers, json::wholeNumber, json::absentWhenUnreadable},
    }};

const json::Fields<QuizRankResponse> kQuizRankResponseFields{"quiz rank reply",
                                                             {
                                                                 {"status", &QuizRankResponse::status},
                                                                 {"message", &QuizRankResponse::message},
                                                                 {"data", &QuizRankResponse::data},
                                                             }};

}  // namespace

QuizRankData QuizRankData::fromJson(const nlohmann::ordered_json& map) {
    return kQuizRankDataFields.read(map);
}

nlohmann::ordered_json QuizRankData::toJson() const { return kQuizRankDataFields.write(*this); }

QuizRankResponse QuizRankResponse::fromJson(const nlohmann::ordered_json& map) {
    return kQuizRankResponseFields.read(map);
}

nlohmann::ordered_json QuizRankResponse::toJson() const { return kQuizRankResponseFields.write(*this); }

}  // namespace app
