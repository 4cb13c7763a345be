#pragma once

#include "desktop/tessel/engine/core/engine_thread.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tessel {

// The clock thread of an output: while playing it calls its tick once every interval with the
// host time of the tick, as a device's render callback or a display tick would come; paused, it
// sleeps. After a stall (a debugger, a loaded machine) it ticks on from now rather than catch up.
class PacedOutputThread {
public:
    using Tick = std::function<void(double hostTime)>;

    // Starts the (paused) thread, named `name`; `tick` runs on it only.
    PacedOutputThread(std::string name, double intervalSeconds, Tick tick);
    // Stops the thread and waits for a running tick to return.
    ~PacedOutputThread();
    PacedOutputThread(const PacedOutputThread&) = delete;
    PacedOutputThread& operator=(const PacedOutputThread&) = delete;

    double interval() const { return m_interval; }
    void play();
    void pause();
    bool isPlaying() const { return m_playing.load(); }
    // One tick at the next interval, also while paused.
    void tickOnce();

private:
    void run();

    const double m_interval;
    const Tick m_tick;
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_once{false};
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Last: started once everything it uses exists.
    std::unique_ptr<EngineThread> m_thread;
};

}  // namespace tessel
