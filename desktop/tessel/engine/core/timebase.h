#pragma once

#include "desktop/tessel/engine/core/media_time.h"

#include <cstdint>

namespace tessel {

// An FFmpeg time base: a count n in it is n × num ÷ den seconds.
struct Timebase {
    int32_t num = 1;
    int32_t den = 1;

    bool operator==(const Timebase&) const = default;

    double seconds(int64_t count) const { return den == 0 ? 0.0 : static_cast<double>(count) * num / den; }
    // `count` on this time base's own timescale; a time whose value does not fit there is given
    // in microseconds instead (saturated at the ends of the range).
    MediaTime mediaTime(int64_t count) const;
};

}  // namespace tessel
