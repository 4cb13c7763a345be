/*
 * Turns the server's analysis of a test into three independent blocks and back. The table of
 * TestResultModel is the root: it reaches the rank rows and the comparison through their own
 * structs, and the mark bands through a special codec, since their list sits one level deeper than
 * the member that holds it. A failure inside one block is absorbed at the root, which leaves that
 * member empty and the other two untouched.
 */
#include "app/models/test_result/test_result_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using Json = json::Json;

// "from_marks" is not read: the card labels a band by its upper end.
const json::Fields<MarksDistributionModel> kBucketFields{
    "mark band",
    {
        {"to_marks", &MarksDistributionModel::toMarks, json::optionalTextForm},
        {"count", &MarksDistributionModel::count, json::optionalTextForm},
    }};

// The rank is a plain integer with no empty state, so the 0 of a default-constructed row cannot be
// told from a rank of 0 that was sent.
const json::Fields<RankPredictorModel> kRankRowFields{
    "rank row",
    {
        {"marks", &RankPredictorModel::marks, json::optionalTextForm},
        {"rank", &RankPredictorModel::rank, json::wholeNumber},
    }};

using Column = CompareDataModel;
// "attempt_id" is not read.
const json::Fields<Column> kCompareColumnFields{"comparison column",
                                                {
                                                    {"total_score", &Column::totalScore},
                                                    {"score", &Column::score},
                                                    {"accuracy", &Column::accuracy},
                                                    {"total_correct", &Column::totalCorrect},
                                                    {"correct", &Column::correct},
                                                    {"total_wrong", &Column::totalWrong},
                                                    {"wrong", &Column::wrong},
                                                    {"total_time", &Column::totalTime},
                                                    {"time_taken", &Column::timeTaken},
                                                }};

// Neither row names a fallback, so a comparison that has only "topper" does not read as a whole.
// The root table then leaves compare empty, and no half-filled comparison comes out of an
// analysis.
const json::Fields<CompareModel> kCompareFields{"comparison",
                                                {
                                                    {"topper", &CompareModel::topper},
                                                    {"average", &CompareModel::average},
                                                }};

using Buckets = std::optional<std::vector<MarksDistributionModel>>;
// The distribution's bands sit in its "data" list.
const json::Codec<Buckets> kBuckets{[](const Json& object, std::string_view key) -> Buckets {
                                        // Both steps must succeed: the member has to be an object,
                                        // and that object has to hold "data" as a list.
                                        // {"marksDistData": {"data": [{"to_marks": "10", "count":
                                        // "4"}]}} gives one band, while a bare list directly under
                                        // "marksDistData" fails the first step and ends as an
                                        // absent block.
                                        return json::requireListOf<MarksDistributionModel>(
                                            json::requireObject(object, key), "data");
                                    },
                                    [](const Buckets& buckets) {
                                        // An absent block becomes null, which requireObject turns
                                        // down on a later read, so it comes back as absent. An
                                        // empty list takes the other path and keeps its wrapper.
                                        if (!buckets) return Json();
                                        // The wrapper object is rebuilt here because the reader
                                        // above looks for the bands under "data"; writing the bare
                                        // list would lose them on the next read.
                                        Json out = Json::object();
                                        json::appendMember(out, "data", json::listToJson(*buckets));
                                        return out;
                                    }};

// absentWhenUnreadable has to stand on each row: a new block added without it could make the whole
// analysis fail to read when only that block is bad.
const json::Fields<TestResultModel> kAnalysisFields{
    "analysis",
    {
        {"marksDistData", &TestResultModel::marksDistData, kBuckets, json::absentWhenUnreadable},
        {"rankPredictor", &TestResultModel::rankPredictor, json::absentWhenUnreadable},
        {"compare", &TestResultModel::compare, json::absentWhenUnreadable},
    }};

}  // namespace

MarksDistributionModel MarksDistributionModel::fromJson(const nlohmann::ordered_json& map) {
    return kBucketFields.read(map);
}
nlohmann::ordered_json MarksDistributionModel::toJson() const { return kBucketFields.write(*this); }

RankPredictorModel RankPredictorModel::fromJson(const nlohmann::ordered_json& map) {
    return kRankRowFields.read(map);
}
nlohmann::ordered_json RankPredictorModel::toJson() const { return kRankRowFields.write(*this); }

CompareDataModel CompareDataModel::fromJson(const nlohmann::ordered_json& map) {
    return kCompareColumnFields.read(map);
}
nlohmann::ordered_json CompareDataModel::toJson() const { return kCompareColumnFields.write(*this); }

CompareModel CompareModel::fromJson(const nlohmann::ordered_json& map) { return kCompareFields.read(map); }
nlohmann::ordered_json CompareModel::toJson() const { return kCompareFields.write(*this); }

// An empty object is valid input and gives three empty optionals, so check each block before using
// it.
TestResultModel TestResultModel::fromJson(const nlohmann::ordered_json& map) {
    return kAnalysisFields.read(map);
}
// The result is not a full copy of what the server sent: keys without a row, such as "from_marks"
// and "attempt_id", are gone.
nlohmann::ordered_json TestResultModel::toJson() const { return kAnalysisFields.write(*this); }

}  // namespace app
