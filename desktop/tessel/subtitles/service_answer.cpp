/*
 * Reads service answers by type checks: parse() is the one place that rejects a body, and the
 * other functions take its tree and answer none, null or false where a member does not fit.
 * arrayOfObjects() returns a pointer into that tree, so the tree must outlive it.
 */
#include "desktop/tessel/subtitles/service_answer.h"

#include <QByteArray>
#include <cmath>

namespace tessel::service_answer {

Json parse(const QByteArray& body) {
    Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    // A bare value such as 12 or null is valid JSON but is refused here; the false above makes
    // broken text come back as discarded instead of throwing the library's own exception.
    if (json.is_discarded() || !(json.is_object() || json.is_array())) throw NotJson();
    return json;
}

std::optional<int64_t> integer(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number_integer()) {
        // Above INT64_MAX the conversion below would wrap to a negative number.
        if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            return std::nullopt;
        return found->get<int64_t>();
    }
    if (found->is_boolean()) return found->get<bool>() ? 1 : 0;
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // 9.0e18 lies under 2^63 (about 9.22e18), so the cast cannot overflow: 1500.0 gives 1500,
        // while 1500.5 and 1e19 give none.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18)
            return static_cast<int64_t>(value);
    }
    return std::nullopt;
}

std::optional<QString> text(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

const Json* arrayOfObjects(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return nullptr;
    for (const Json& entry : *found)
        if (!entry.is_object()) return nullptr;
    return &*found;
}

bool holdsOnlyTexts(const Json& array) {
    for (const Json& entry : array)
        for (const auto& [key, value] : entry.items())
            if (!value.is_string()) return false;
    return true;
}

}  // namespace tessel::service_answer
