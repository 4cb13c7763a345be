/*
 * Converts one enciphered link to and from JSON through a shared key table, and gives it a short
 * text form.
 */
#include "app/models/course_recorded_encrypted_link.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

const json::Fields<CourseRecordedEncryptedLink> kCourseRecordedEncryptedLinkFields{
    "encrypted link",
    {
        {"key", &CourseRecordedEncryptedLink::key},
        {"quality", &CourseRecordedEncryptedLink::quality},
        {"path", &CourseRecordedEncryptedLink::path},
    }};

}  // namespace

CourseRecordedEncryptedLink CourseRecordedEncryptedLink::fromJson(const nlohmann::ordered_json& map) {
    return kCourseRecordedEncryptedLinkFields.read(map);
}

nlohmann::ordered_json CourseRecordedEncryptedLink::toJson() const {
    return kCourseRecordedEncryptedLinkFields.write(*this);
}

// Appends the path as held, still enciphered: a path of "abc" gives "encrypted link : abc". The
// key and quality stay out.
std::string CourseRecordedEncryptedLink::toString() const { return "encrypted link : " + path; }

}  // namespace app
