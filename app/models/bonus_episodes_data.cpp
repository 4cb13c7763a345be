/*
 * Converts the bonus course and its episodes to and from JSON through one table of keys, so that
 * what toJson stores is keyed the way fromJson looks it up.
 */
#include "app/models/bonus_episodes_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<BonusEpisodesData> kBonusEpisodesFields{
    "bonus episodes",
    {
        {"allCourses", &BonusEpisodesData::allCourses},
        {"courseRecords", &BonusEpisodesData::courseRecords},
    }};

}  // namespace

BonusEpisodesData BonusEpisodesData::fromJson(const nlohmann::ordered_json& map) {
    return kBonusEpisodesFields.read(map);
}

nlohmann::ordered_json BonusEpisodesData::toJson() const { return kBonusEpisodesFields.write(*this); }

}  // namespace app
