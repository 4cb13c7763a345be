/*
 * Counts refresh periods from an origin and computes each deadline as origin + beat * period, so
 * rounding errors do not add up. The latencies given to swapped() set the lead, which shifts both
 * deadline methods; the frame given to chose() sets the cadence that askingTime() checks. start()
 * resets beat and cadence but keeps the learnt latencies.
 */
#include "desktop/tessel/views/presentation_beat.h"

#include <algorithm>
#include <cmath>

namespace tessel {

void PresentationBeat::start(double now, double period) {
    m_origin = now;
    m_period = period > 0 ? period : 1.0 / 60;
    m_beat = 0;
    m_lastChosen = std::numeric_limits<double>::quiet_NaN();
}

double PresentationBeat::nextDeadline(double now) {
    const double earliest = (now + drawingTime() + lead() - m_origin) / m_period;
    // At least one beat on, rounded up. With a 10 ms period, no lead and `now` 12 ms after the
    // origin, (12 + 5) / 10 = 1.7 gives beat 2, at 20 ms.
    m_beat = std::max(m_beat + 1, static_cast<int64_t>(std::ceil(earliest)));
    return m_origin + static_cast<double>(m_beat) * m_period;
}

double PresentationBeat::deadlineAt(double now) {
    const double reached = (now + drawingTime() + lead() - m_origin) / m_period;
    // Rounded down, and not behind the armed beat: in the same example a choice as late as 27 ms
    // reaches (27 + 5) / 10 = 3.2 and moves from beat 2 to beat 3.
    m_beat = std::max(m_beat, static_cast<int64_t>(std::floor(reached)));
    return m_origin + static_cast<double>(m_beat) * m_period;
}

double PresentationBeat::lead() const {
    if (m_latencyCount == 0) return 0;
    // A copy, because nth_element reorders it and the ring must keep its order. Until the ring is
    // full, its samples fill the first m_latencyCount slots.
    std::array<double, 15> sorted = m_latencies;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(m_latencyCount);
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(m_latencyCount / 2);
    std::nth_element(sorted.begin(), middle, end);
    return std::min(*middle, 2 * m_period);
}

void PresentationBeat::swapped(double presentedAt, double swappedAt) {
    m_latencies[m_nextLatency] = std::max(0.0, swappedAt - presentedAt);
    m_nextLatency = (m_nextLatency + 1) % m_latencies.size();
    m_latencyCount = std::min(m_latencyCount + 1, m_latencies.size());
}

void PresentationBeat::chose(double deadline, double fps) {
    m_lastChosen = deadline;
    if (!(fps > 0)) {
        m_fewestRefreshes = 1;
        m_whole = false;
        return;
    }
    // Refreshes per frame, with room for a refresh rate or frame rate given a little off.
    const double refreshes = 1 / (fps * m_period);
    // 30 fps on 60 Hz gives 2 refreshes, whole; 24 fps gives 2.5, so at least 2 and not whole. The
    // 0.01 keeps 1.995 from being cut to 1.
    m_fewestRefreshes = std::max<int64_t>(1, static_cast<int64_t>(std::floor(refreshes + 0.01)));
    m_whole = std::abs(refreshes - std::round(refreshes)) < 0.01;
}

std::optional<double> PresentationBeat::askingTime(double deadline) const {
    if (std::isnan(m_lastChosen)) return deadline;
    const int64_t since = std::llround((deadline - m_lastChosen) / m_period);
    // At 30 fps on 60 Hz, one refresh after the last choice gives none, the second asks a quarter
    // period late, and a third asks for the deadline itself.
    if (since < m_fewestRefreshes) return std::nullopt;
    if (m_whole && since == m_fewestRefreshes) return deadline + m_period / 4;
    return deadline;
}

}  // namespace tessel
