#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The free-class section's switches: whether an exam's page shows its live lists and its
// recorded classes.
struct FreeCourseConfig {
    bool showLive = true;
    bool showRecorded = true;

    // {"showLive", "showRecorded"}.
    nlohmann::ordered_json toJson() const;
    // "FreeCourseConfig(showLive: true, showRecorded: true)".
    QString toString() const;
    bool operator==(const FreeCourseConfig&) const = default;
};

}  // namespace app
