/*
 * Writes the two switches out as a JSON object and as one line of text.
 */
#include "app/flavors/free_course_config.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

QString switchText(bool on) { return on ? u"true"_qs : u"false"_qs; }

}  // namespace

nlohmann::ordered_json FreeCourseConfig::toJson() const {
    // Each inner pair starts with a string, so the braces build an object, not an array;
    // ordered_json keeps showLive first.
    return {{"showLive", showLive}, {"showRecorded", showRecorded}};
}

QString FreeCourseConfig::toString() const {
    return u"FreeCourseConfig(showLive: "_qs + switchText(showLive) + u", showRecorded: "_qs +
           switchText(showRecorded) + u")"_qs;
}

}  // namespace app
