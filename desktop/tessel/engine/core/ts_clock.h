#pragma once

#include "desktop/tessel/engine/core/media_time.h"

#include <cstdint>
#include <mutex>

namespace tessel {

// A media clock that runs on at the playback rate from the moment it was last set. The audio output sets
// it while the main and read threads read it, so every access takes its small lock.
class TSClock {
public:
    TSClock();
    TSClock(const TSClock& other);
    TSClock& operator=(const TSClock& other);

    double lastMediaTime() const;
    int64_t position() const;
    void setPosition(int64_t position);
    MediaTime time() const;
    // Sets the media time and stamps it with the current host time.
    void setTime(MediaTime time);
    // Sets time and position together, as one step.
    void set(MediaTime time, int64_t position);
    // As above, stamped with the host time at which the time was current (a report that reaches
    // the clock later than it was made).
    void set(MediaTime time, int64_t position, double hostTime);

    // Seconds of `time` plus the host time passed since it was set, at the playback rate.
    double getTime() const;
    // A copy that reads now what this clock will read `hostSeconds` from now (an output that
    // chooses its frame before the moment it is shown).
    TSClock ahead(double hostSeconds) const;
    // Media seconds per host second while playing (1 at normal speed).
    double rate() const;
    void setRate(double rate);

private:
    mutable std::mutex m_mutex;
    double m_lastMediaTime;
    int64_t m_position = 0;
    MediaTime m_time = MediaTime::zero();
    double m_rate = 1;
};

}  // namespace tessel
