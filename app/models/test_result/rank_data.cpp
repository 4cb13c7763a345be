/*
 * Reads and writes the rank reply in two layers: an outer table for status, message and data, and
 * an inner one for the standing held in data. Percentile is taken in but not given out, so a reply
 * that is read, written and read again has lost it.
 */
#include "app/models/test_result/rank_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "highestMarks" is read (any value) and dropped: it sits between the kept keys of the reply.
const json::Fields<RankData> kRankDataFields{"rank",
                                             {
                                                 {"rank", &RankData::rank},
                                                 {"total", &RankData::total},
                                                 {"percentile", &RankData::percentile, json::readOnly},
                                             }};

using E = json::Envelope;
const json::Fields<TestResultRankResponse> kRankResponseFields =
    json::envelope<TestResultRankResponse, E::status, E::message, E::data>("rank reply");

}  // namespace

RankData RankData::fromJson(const nlohmann::ordered_json& map) { return kRankDataFields.read(map); }
// Given {"rank": 3, "total": 50, "percentile": 94}, the written object is {"rank": 3, "total":
// 50}, because the percentile row is readOnly.
nlohmann::ordered_json RankData::toJson() const { return kRankDataFields.write(*this); }

TestResultRankResponse TestResultRankResponse::fromJson(const nlohmann::ordered_json& map) {
    return kRankResponseFields.read(map);
}
nlohmann::ordered_json TestResultRankResponse::toJson() const { return kRankResponseFields.write(*this); }

}  // namespace app
