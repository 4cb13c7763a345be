/*
 * Builds the key table of a purchased course from the header's member lists and uses it for both
 * reading and writing. The lists and the two instalment entries between them set the key order.
 */
#include "app/models/my_course_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

std::vector<json::Field<MyCourseData>> myCourseFields() {
    using C = MyCourseData;
// Each expansion ends in a comma, so the entry after a list needs none before it.
#define VELMORA_MY_COURSE_FIELD(field, key) {key, &C::field},
    return {VELMORA_MY_COURSE_HEAD(VELMORA_MY_COURSE_FIELD){"installment_price", &C::installmentPrice},
            {"installmentplan", &C::installmentplan},
            VELMORA_MY_COURSE_TAIL(VELMORA_MY_COURSE_FIELD)};
#undef VELMORA_MY_COURSE_FIELD
}

const json::Fields<MyCourseData> kMyCourseDataFields{"purchased course", myCourseFields()};

}  // namespace

MyCourseData MyCourseData::fromJson(const nlohmann::ordered_json& map) {
    return kMyCourseDataFields.read(map);
}

nlohmann::ordered_json MyCourseData::toJson() const { return kMyCourseDataFields.write(*this); }

}  // namespace app
