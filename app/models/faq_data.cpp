/*
 * Converts one FAQ question between JSON and its struct through a table that both directions
 * share.
 */
#include "app/models/faq_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Every member is an optional text, so even an object without an id reads, leaving that member
// unset; check before using one. "datetime" is kept as the text received and not parsed, unlike
// the models that hold a QDateTime.
const json::Fields<FaqData> kFaqDataFields{"faq data",
                                           {
                                               {"id", &FaqData::id},
                                               {"course_id", &FaqData::courseId},
                                               {"folder_courses", &FaqData::folderCourses},
                                               {"question", &FaqData::question},
                                               {"answer", &FaqData::answer},
                                               {"sortingparam", &FaqData::sortingparam},
                                               {"datetime", &FaqData::datetime},
                                               {"deleted", &FaqData::deleted},
                                           }};

}  // namespace

FaqData FaqData::fromJson(const nlohmann::ordered_json& map) { return kFaqDataFields.read(map); }

nlohmann::ordered_json FaqData::toJson() const { return kFaqDataFields.write(*this); }

}  // namespace app
