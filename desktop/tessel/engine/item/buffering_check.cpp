#include "desktop/tessel/engine/item/buffering_check.h"

#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessel {

namespace {
constexpr int kCheckIntervalMs = 50;
// Until the first playable state after the open or a seek: the first picture waits for the check
// that finds it playable, which should not be a whole regular interval behind the decoders.
constexpr int kWaitIntervalMs = 10;
}  // namespace

bool BufferingCheck::isFull(const Fill& fill, double cap, double forward) {
    return fill.most > cap && (fill.least >= std::min(forward, cap) || fill.most > cap + forward);
}

BufferingCheck::Action BufferingCheck::action(const LoadingState& loadingState, double maxBufferDuration,
                                              double forwardBufferDuration) {
    const Fill fill{loadingState.loadedTime, loadingState.mostLoadedTime};
    if (!loadingState.isPlayable) {
        // A cap below what playable asks for would hold the item unplayable for good.
        const double cap = std::max(maxBufferDuration, forwardBufferDuration);
        return isFull(fill, cap, forwardBufferDuration) ? Action::pause : Action::resume;
    }
    if (isFull(fill, maxBufferDuration, forwardBufferDuration)) return Action::pause;
    if (fill.most < maxBufferDuration / 2 || fill.least < std::min(forwardBufferDuration, maxBufferDuration))
        return Action::resume;
    return Action::keep;
}

BufferingCheck::BufferingCheck(TSOptions& options, Reader reader)
    : m_options(options), m_reader(std::move(reader)) {
    m_timer.setInterval(kWaitIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
}

void BufferingCheck::setTracks(std::vector<const CapacityProtocol*> tracks) {
    {
        std::lock_guard lock(m_tracksMutex);
        m_tracks = std::move(tracks);
    }
    m_ready = true;
}

bool BufferingCheck::dropTrack(const CapacityProtocol& track) {
    std::lock_guard lock(m_tracksMutex);
    std::erase(m_tracks, &track);
    return !m_tracks.empty();
}

bool BufferingCheck::allDrained() const {
    std::lock_guard lock(m_tracksMutex);
    return std::all_of(m_tracks.begin(), m_tracks.end(), [](const CapacityProtocol* track) {
        return track->isEndOfFile() && track->frameCount() == 0 && track->packetCount() == 0;
    });
}

BufferingCheck::Fill BufferingCheck::fill() const {
    std::lock_guard lock(m_tracksMutex);
    double least = std::numeric_limits<double>::infinity();
    double most = 0;
    for (const CapacityProtocol* track : m_tracks) {
        const double loaded = track->loadedTime();
        if (!std::isfinite(loaded)) continue;
        least = std::min(least, loaded);
        most = std::max(most, loaded);
    }
    return {std::isfinite(least) ? least : 0, most};
}

void BufferingCheck::setRunning(bool running) {
    if (running) m_asleep = false;
    m_wanted = running && !m_closed;
    // The timer lives on the main thread; a wish that arrives after the check is gone is dropped.
    runOnMainThread(&m_timer, [this] {
        const bool wanted = m_wanted && !m_closed;
        if (wanted && !m_timer.isActive()) m_timer.start();
        if (!wanted) m_timer.stop();
    });
}

void BufferingCheck::close() {
    m_closed = true;
    setRunning(false);
}

void BufferingCheck::didSeek() {
    m_isSeek = true;
    runOnMainThread(&m_timer, [this] {
        if (m_timer.interval() != kWaitIntervalMs) m_timer.setInterval(kWaitIntervalMs);
    });
}

void BufferingCheck::frameTaken() {
    m_frameTaken.store(true, std::memory_order_relaxed);
    if (m_asleep.load(std::memory_order_relaxed) && m_asleep.exchange(false)) setRunning(true);
}

void BufferingCheck::frameQueued() {
    if (!(m_isFirst || m_isSeek) || !m_wanted || m_checkPosted.exchange(true)) return;
    runOnMainThread(&m_timer, [this] {
        m_checkPosted = false;
        if (m_wanted && !m_closed && (m_isFirst || m_isSeek)) check();
    });
}

void BufferingCheck::check() {
    if (!m_ready) return;
    std::vector<const CapacityProtocol*> tracks;
    {
        std::lock_guard lock(m_tracksMutex);
        tracks = m_tracks;
    }
    const LoadingState loadingState = m_options.playable(tracks, m_isFirst, m_isSeek);
    m_reader.report(loadingState);
    if (loadingState.isPlayable) {
        m_isFirst = false;
        m_isSeek = false;
    }
    const int interval = m_isFirst || m_isSeek ? kWaitIntervalMs : kCheckIntervalMs;
    if (m_timer.interval() != interval) m_timer.setInterval(interval);
    m_reader.act(
        action(loadingState, m_options.maxBufferDuration, m_options.preferredForwardBufferDuration()));
    const bool consumed = m_frameTaken.exchange(false);
    if (!consumed && loadingState.isPlayable && m_reader.isStopped()) {
        // Only an output taking frames can change what the check decides now. Asleep is marked
        // after the stop, so that a wake-up in between still restarts the timer.
        setRunning(false);
        m_asleep = true;
    }
}

}  // namespace tessel
