#pragma once

#include <functional>
#include <pthread.h>
#include <string>

namespace tessel {

// A thread of the engine: named, and with a stack of at least the engine's stack-size setting and
// never less than 1 MiB (FFmpeg's demuxers, decoders and log formatting need far more than a
// small default stack). Joined when destroyed; the body must return by then.
class EngineThread {
public:
    EngineThread(std::string name, std::function<void()> body);
    ~EngineThread();
    EngineThread(const EngineThread&) = delete;
    EngineThread& operator=(const EngineThread&) = delete;

    // False when the system refused the thread (the failure is logged); the body never runs then.
    bool isStarted() const { return m_started; }
    void join();

    static size_t stackSize();
    // Names the calling thread; the system keeps the first 15 characters.
    static void nameCurrentThread(const std::string& name);

private:
    static void* run(void* thread);

    const std::string m_name;
    std::function<void()> m_body;
    pthread_t m_thread{};
    bool m_started = false;
};

}  // namespace tessel
