#include "app/models/test_result/test_result_model.h"

#include "app/models/json_read.h"

namespace app {

MarksDistributionModel MarksDistributionModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "MarksDistributionModel");
    (void)json::optText(map, "from_marks");
    MarksDistributionModel model;
    model.toMarks = json::optText(map, "to_marks");
    model.count = json::optText(map, "count");
    return model;
}

RankPredictorModel RankPredictorModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "RankPredictorModel");
    RankPredictorModel model;
    model.marks = json::optText(map, "marks");
    model.rank = json::requireInteger(map, "rank");
    return model;
}

CompareDataModel CompareDataModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "CompareDataModel");
    const auto value = [&map](std::string_view key) { return json::valueOrNull(json::optValue(map, key)); };
    CompareDataModel model;
    model.totalScore = value("total_score");
    model.score = value("score");
    model.accuracy = value("accuracy");
    model.totalCorrect = value("total_correct");
    model.correct = value("correct");
    model.totalWrong = value("total_wrong");
    model.wrong = value("wrong");
    model.totalTime = value("total_time");
    model.timeTaken = value("time_taken");
    return model;
}

CompareModel CompareModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "CompareModel");
    CompareModel model;
    model.topper = CompareDataModel::fromJson(json::requireObject(map, "topper"));
    model.average = CompareDataModel::fromJson(json::requireObject(map, "average"));
    return model;
}

TestResultModel TestResultModel::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "TestResultModel");
    // Checked, though no screen shows them.
    for (const char* key : {"title", "totalAttempts", "totalMarks", "highestMarks"})
        (void)json::requireText(map, key);
    TestResultModel model;
    const nlohmann::ordered_json& distribution = json::requireObject(map, "marksDistData");
    for (const auto& bucket : json::requireArray(distribution, "data"))
        model.marksDistData.push_back(MarksDistributionModel::fromJson(bucket));
    for (const auto& row : json::requireArray(map, "rankPredictor"))
        model.rankPredictor.push_back(RankPredictorModel::fromJson(row));
    model.compare = CompareModel::fromJson(json::requireObject(map, "compare"));
    return model;
}

}  // namespace app
