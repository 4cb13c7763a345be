/*
 * Converts one teacher entry between JSON and its struct; reading and writing use the same table,
 * so both rely on the same keys.
 */
#include "app/models/doubt_teacher_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// No row names a codec, so how a value is read and written follows from the member's type,
// std::string for both.
const json::Fields<DoubtTeacherData> kDoubtTeacherDataFields{"doubt teacher data",
                                                             {
                                                                 {"id", &DoubtTeacherData::id},
                                                                 {"name", &DoubtTeacherData::name},
                                                             }};

}  // namespace

DoubtTeacherData DoubtTeacherData::fromJson(const nlohmann::ordered_json& map) {
    return kDoubtTeacherDataFields.read(map);
}

nlohmann::ordered_json DoubtTeacherData::toJson() const { return kDoubtTeacherDataFields.write(*this); }

}  // namespace app
