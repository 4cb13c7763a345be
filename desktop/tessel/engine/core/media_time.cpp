/*
 * Does arithmetic on media times held as a value over a timescale, and reads the host's monotonic
 * clock. Sums and comparisons stay in integers where the timescales allow it, and an invalid
 * operand makes a sum or difference invalid.
 */
#include "desktop/tessel/engine/core/media_time.h"

#include <cmath>
#include <ctime>
#include <numeric>

namespace tessel {

MediaTime MediaTime::fromSeconds(double seconds, int32_t preferredTimescale) {
    if (!std::isfinite(seconds) || preferredTimescale <= 0) return invalid();
    // 1.5 seconds on a timescale of 600 becomes 900/600.
    return {static_cast<int64_t>(std::llround(seconds * preferredTimescale)), preferredTimescale};
}

double MediaTime::seconds() const {
    if (!isValid()) return std::nan("");
    return static_cast<double>(value) / timescale;
}

MediaTime MediaTime::operator+(const MediaTime& other) const {
    if (!isValid() || !other.isValid()) return invalid();
    if (timescale == other.timescale) return {value + other.value, timescale};
    // Work on the least common timescale so that neither side loses precision.
    const int64_t scale = std::lcm<int64_t>(timescale, other.timescale);
    // Such a scale does not fit the 32-bit timescale, so the sum goes through doubles and is
    // rounded to fromSeconds()'s default of microseconds.
    if (scale > INT32_MAX) return fromSeconds(seconds() + other.seconds());
    // For 1/2 + 1/3 the scale is 6 and the value 1 * 3 + 1 * 2, giving 5/6.
    return {value * (scale / timescale) + other.value * (scale / other.timescale),
            static_cast<int32_t>(scale)};
}

MediaTime MediaTime::operator-(const MediaTime& other) const {
    return *this + MediaTime{-other.value, other.timescale};
}

bool MediaTime::operator==(const MediaTime& other) const {
    // Two invalid times are equal, whatever their values; an invalid one never equals a valid one.
    if (!isValid() || !other.isValid()) return isValid() == other.isValid();
    // Cross-multiplying avoids division: 1/2 equals 500/1000 as 1 * 1000 == 500 * 2. The 128-bit
    // type holds any 64-bit by 32-bit product.
    return static_cast<__int128>(value) * other.timescale == static_cast<__int128>(other.value) * timescale;
}

double currentMediaTime() {
    timespec now{};
    // Changes to the wall clock do not make this clock jump, so differences between readings stay
    // usable.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::chrono::steady_clock::time_point hostTimePoint(double seconds) {
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
}

}  // namespace tessel
