#pragma once

#include <QString>
#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace app {

// Which tabs My Zone has. `hasLiveAndUpcoming` is carried with the record; no tab depends on it.
struct MyZoneConfig {
    bool hasLiveAndUpcoming = true;
    bool hasCourses = true;
    bool hasTests = true;

    // This flavor's value: every tab.
    static MyZoneConfig flavorDefault() { return {}; }

    bool operator==(const MyZoneConfig&) const = default;
    // The exclusive or of the three flags' hashes.
    std::size_t hashCode() const;
    // {"hasLiveAndUpcoming", "hasCourses", "hasTests"} as booleans, in this order.
    nlohmann::ordered_json toMap() const;
    // The JSON text of toMap().
    QString toJson() const;
    // "MyZoneConfig(hasLiveAndUpcoming: true, hasCourses: true, hasTests: true)", for logs.
    QString toString() const;
};

}  // namespace app
