/*
 * Derives the hash, JSON and log forms of the tab flags; toJson goes through toMap, so both keep
 * the same keys and order.
 */
#include "app/screens/my_zone/my_zone_config.h"

#include <functional>

#include <nlohmann/json.hpp>

namespace app {
namespace {
QString flag(bool value) { return value ? u"true"_qs : u"false"_qs; }
}  // namespace

std::size_t MyZoneConfig::hashCode() const {
    const std::hash<bool> hash;
    // Equal configs hash alike, but equal pairs cancel out: true, true, false gives the same value
    // as three times false.
    return hash(hasLiveAndUpcoming) ^ hash(hasCourses) ^ hash(hasTests);
}

nlohmann::ordered_json MyZoneConfig::toMap() const {
    return {{"hasLiveAndUpcoming", hasLiveAndUpcoming}, {"hasCourses", hasCourses}, {"hasTests", hasTests}};
}

QString MyZoneConfig::toJson() const { return QString::fromStdString(toMap().dump()); }

QString MyZoneConfig::toString() const {
    return u"MyZoneConfig(hasLiveAndUpcoming: "_qs + flag(hasLiveAndUpcoming) + u", hasCourses: "_qs +
           flag(hasCourses) + u", hasTests: "_qs + flag(hasTests) + u")"_qs;
}

}  // namespace app
