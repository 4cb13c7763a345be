#pragma once

#include "desktop/tessel/engine/core/engine_thread.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tessel {

// The one thread on which the program calls SDL's audio. SDL counts the users of its audio
// subsystem and keeps its list of open devices without locks, so these calls never run on two
// threads at once; and closing a device waits for the device's own thread to play out its buffers
// (two to three buffer periods, some 50 ms), which no caller waits for. Tasks run one at a time in
// the order they were posted: a device closed before another one opens is gone when it opens.
class SdlAudioThread {
public:
    static SdlAudioThread& shared();

    // Runs `task` on the thread after every task posted before it; does not wait.
    void post(std::function<void()> task);
    // Waits until every task posted so far has run (never call it from a task).
    void finishPending();

    SdlAudioThread(const SdlAudioThread&) = delete;
    SdlAudioThread& operator=(const SdlAudioThread&) = delete;

private:
    SdlAudioThread();
    // Runs what is still queued, then ends the thread.
    ~SdlAudioThread();
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;  // a task taken from the queue has not returned yet
    bool m_stopping = false;
    // Last: started once everything it uses exists.
    std::unique_ptr<EngineThread> m_thread;
};

}  // namespace tessel
