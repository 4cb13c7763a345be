/*
 * Maps an exam tag between JSON and its struct through one table of key and member pairs, which
 * both directions share.
 */
#include "app/models/doubt_exam_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only the exam name's key is spelled differently from its member, "exam_name" against examName;
// renaming a member must leave the JSON key as it is.
const json::Fields<DoubtExamData> kDoubtExamDataFields{"doubt exam data",
                                                       {
                                                           {"id", &DoubtExamData::id},
                                                           {"exam_name", &DoubtExamData::examName},
                                                           {"status", &DoubtExamData::status},
                                                           {"datetime", &DoubtExamData::datetime},
                                                       }};

}  // namespace

DoubtExamData DoubtExamData::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtExamDataFields.read(map);
}

nlohmann::ordered_json DoubtExamData::toJson() const { return kDoubtExamDataFields.write(*this); }

}  // namespace app
