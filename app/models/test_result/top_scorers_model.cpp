/*
 * Reads the top-scorer reply, a list under "data" whose entries are mapped by a table of their
 * own. Entries convert both ways, while the reply is only read.
 */
#include "app/models/test_result/top_scorers_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The members hold raw JSON, so a rank of 1 and a rank of "1" are both accepted yet compare as
// different.
const json::Fields<TopScorersModel> kTopScorerFields{"top scorer",
                                                     {
                                                         {"name", &TopScorersModel::name},
                                                         {"photo", &TopScorersModel::photo},
                                                         {"marks", &TopScorersModel::marks},
                                                         {"rank", &TopScorersModel::rank},
                                                     }};

// With no fallback on this row, a reply lacking the list fails to read instead of passing for one
// without scorers.
const json::Fields<TopScorersResponse> kTopScorersResponseFields{"top scorers reply",
                                                                 {{"data", &TopScorersResponse::data}}};

}  // namespace

TopScorersModel TopScorersModel::fromJson(const nlohmann::ordered_json& map) {
    return kTopScorerFields.read(map);
}
nlohmann::ordered_json TopScorersModel::toJson() const { return kTopScorerFields.write(*this); }

TopScorersResponse TopScorersResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTopScorersResponseFields.read(map);
}

}  // namespace app
