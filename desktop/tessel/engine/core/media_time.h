#pragma once

#include <chrono>
#include <cstdint>

namespace tessel {

// A media time as a count of units of 1/timescale second. A timescale of 0 marks an invalid time.
struct MediaTime {
    int64_t value = 0;
    int32_t timescale = 1;

    static constexpr MediaTime zero() { return {0, 1}; }
    static constexpr MediaTime invalid() { return {0, 0}; }
    // The nearest time to `seconds` on `preferredTimescale`.
    static MediaTime fromSeconds(double seconds, int32_t preferredTimescale = 1000000);

    constexpr bool isValid() const { return timescale != 0; }
    double seconds() const;

    MediaTime operator+(const MediaTime& other) const;
    MediaTime operator-(const MediaTime& other) const;
    // Times compare by the instant they name, whatever their timescales.
    bool operator==(const MediaTime& other) const;
};

// Seconds of the host's monotonic clock: the engine's "host time".
double currentMediaTime();
// A host time as a point of steady_clock (both are CLOCK_MONOTONIC here), for timed waits.
std::chrono::steady_clock::time_point hostTimePoint(double seconds);

}  // namespace tessel
