/*
 * Holds a media time with the host time at which it was current, and extrapolates from the pair
 * when read. Setting the time renews the stamp; setPosition() and setRate() leave it alone.
 */
#include "desktop/tessel/engine/core/ts_clock.h"

namespace tessel {

TSClock::TSClock() : m_lastMediaTime(currentMediaTime()) {}

TSClock::TSClock(const TSClock& other) {
    // Only the source is locked: no other thread can see the new object yet.
    std::lock_guard lock(other.m_mutex);
    m_lastMediaTime = other.m_lastMediaTime;
    m_position = other.m_position;
    m_time = other.m_time;
    m_rate = other.m_rate;
}

TSClock& TSClock::operator=(const TSClock& other) {
    if (this == &other) return *this;
    // Takes both locks without deadlock when two threads assign in opposite directions. The self
    // test comes first because one mutex must not be locked twice.
    std::scoped_lock lock(m_mutex, other.m_mutex);
    m_lastMediaTime = other.m_lastMediaTime;
    m_position = other.m_position;
    m_time = other.m_time;
    m_rate = other.m_rate;
    return *this;
}

double TSClock::lastMediaTime() const {
    std::lock_guard lock(m_mutex);
    return m_lastMediaTime;
}

int64_t TSClock::position() const {
    std::lock_guard lock(m_mutex);
    return m_position;
}

void TSClock::setPosition(int64_t position) {
    std::lock_guard lock(m_mutex);
    m_position = position;
}

MediaTime TSClock::time() const {
    std::lock_guard lock(m_mutex);
    return m_time;
}

void TSClock::setTime(MediaTime time) {
    std::lock_guard lock(m_mutex);
    m_time = time;
    m_lastMediaTime = currentMediaTime();
}

void TSClock::set(MediaTime time, int64_t position) {
    std::lock_guard lock(m_mutex);
    m_time = time;
    m_position = position;
    m_lastMediaTime = currentMediaTime();
}

void TSClock::set(MediaTime time, int64_t position, double hostTime) {
    std::lock_guard lock(m_mutex);
    m_time = time;
    m_position = position;
    m_lastMediaTime = hostTime;
}

double TSClock::getTime() const {
    std::lock_guard lock(m_mutex);
    // Set to 10 s two host seconds ago at rate 1.5, this reads 10 + 2 × 1.5 = 13.
    return m_time.seconds() + (currentMediaTime() - m_lastMediaTime) * m_rate;
}

TSClock TSClock::ahead(double hostSeconds) const {
    TSClock later(*this);
    // An older stamp means more time has passed: 0.5 s at rate 2 reads 1 s further on.
    later.m_lastMediaTime -= hostSeconds;
    return later;
}

double TSClock::rate() const {
    std::lock_guard lock(m_mutex);
    return m_rate;
}

void TSClock::setRate(double rate) {
    std::lock_guard lock(m_mutex);
    // The time is not moved on here: paused, the clock stands still whatever getTime() says, and
    // the next report from an output sets it anyway.
    m_rate = rate > 0 ? rate : 1;
}

}  // namespace tessel
