/*
 * Reads a page of quiz series, and a single series by handing its map to the test-series reader,
 * so both kinds share one set of reading rules.
 */
#include "app/models/quiz_series_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using QuizReply = QuizSeriesResponseModel;
const json::Fields<QuizReply> kQuizSeriesResponseFields{
    "quiz series",
    {
        {"status", &QuizReply::status},
        {"msg", &QuizReply::msg},
        {"data", &QuizReply::data, json::omittedWhenAbsent},
        {"total", &QuizReply::total},
        {"message", &QuizReply::message},
    }};

}  // namespace

QuizSeriesData QuizSeriesData::fromJson(const nlohmann::ordered_json& map) {
    // The parsed base fills the derived struct by aggregate initialisation, which relies on
    // QuizSeriesData declaring no constructor of its own.
    return QuizSeriesData{TestSeriesData::fromJson(map)};
}

QuizSeriesResponseModel QuizSeriesResponseModel::fromJson(const nlohmann::ordered_json& map) {
    return kQuizSeriesResponseFields.read(map);
}
nlohmann::ordered_json QuizSeriesResponseModel::toJson() const {
    return kQuizSeriesResponseFields.write(*this);
}

}  // namespace app
