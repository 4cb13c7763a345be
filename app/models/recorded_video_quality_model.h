#pragma once

#include <QString>

namespace app {

// One playable quality of a recorded video: its label and the already deciphered address.
struct RecordedVideoQualityModel {
    QString quality;
    QString link;
    bool operator==(const RecordedVideoQualityModel&) const = default;
};

}  // namespace app
