#pragma once

#include "desktop/tessel/engine/core/loading_state.h"
#include "desktop/tessel/engine/tracks/capacity_protocol.h"

#include <QTimer>
#include <chrono>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace tessel {

class TSOptions;

// The buffering check of a media item: measures the buffers of the tracks that count (video and
// audio), reports the loading state and has reading paused above the buffer cap and resumed below
// half of it. Runs every 0.05 s on the main thread while wanted (every 0.01 s while it waits for
// the first playable state after the open or a seek, and then also as soon as a track queues a
// frame, so that the first picture waits for no tick); playable with reading stopped and
// no frame taken since the last check, it sleeps until an output takes one (a paused player then
// costs nothing). Made on the main thread.
class BufferingCheck {
public:
    // What reading does after a check.
    enum class Action { keep, pause, resume };
    // Seconds buffered by the least and by the most buffered track.
    struct Fill {
        double least = 0;
        double most = 0;
    };
    // Whether reading must wait: a track holds more than `cap`, and either every track holds what
    // playable asks for (`forward`, or the cap when that is less) or the fullest is past the cap
    // by `forward` as well. Each track's own queue is capped, not only the least buffered one's: a
    // track emptied by dropping late frames would otherwise let the others grow without bound.
    // The least buffered track may still read past the cap up to that ceiling, so that a file
    // whose streams lie up to the cap apart still becomes playable.
    static bool isFull(const Fill& fill, double cap, double forward);
    // Reading stops when full at `maxBufferDuration` and starts again once the fullest track is
    // below half of it, or the least buffered is short of what playable asks for. An unplayable
    // state is capped at the larger of `maxBufferDuration` and `forwardBufferDuration` and reads
    // whenever it is not full there: a track that never becomes playable must not take the rest of
    // the input into memory.
    static Action action(const LoadingState& loadingState, double maxBufferDuration,
                         double forwardBufferDuration);

    struct Reader {
        // The loading state of each check (main thread).
        std::function<void(const LoadingState&)> report;
        std::function<void(Action)> act;
        // Reading is paused or at the end.
        std::function<bool()> isStopped;
    };

    BufferingCheck(TSOptions& options, Reader reader);

    // The buffers that count, set once before the check first runs; it does nothing before.
    void setTracks(std::vector<const CapacityProtocol*> tracks);
    // A failed track no longer counts (any thread); false when none is left.
    bool dropTrack(const CapacityProtocol& track);
    // Every buffer that counts has ended and is empty (any thread).
    bool allDrained() const;
    // Seconds buffered by the buffers that count, the least and the most (any thread); tracks
    // whose rate is not known yet are left out, 0 when none is known.
    Fill fill() const;
    // Starts or stops the timer, from any thread; the latest wish wins. Once closed, it stays off.
    void setRunning(bool running);
    void close();
    // The next playable check is the first after a seek.
    void didSeek();
    // An output took a frame (its thread): wakes a check that sleeps.
    void frameTaken();
    // A track queued a decoded frame (its thread): while the first playable state after the open
    // or a seek is awaited, a check runs on the main thread's next turn.
    void frameQueued();
    // One check, on the main thread.
    void check();
    // The time between two checks while they run (main thread).
    std::chrono::milliseconds interval() const { return std::chrono::milliseconds(m_timer.interval()); }

private:
    TSOptions& m_options;
    const Reader m_reader;
    mutable std::mutex m_tracksMutex;
    std::vector<const CapacityProtocol*> m_tracks;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_isFirst{true};
    std::atomic<bool> m_isSeek{false};
    std::atomic<bool> m_wanted{false};
    std::atomic<bool> m_asleep{false};
    std::atomic<bool> m_frameTaken{false};
    std::atomic<bool> m_checkPosted{false};
    QTimer m_timer;
};

}  // namespace tessel
