#include "desktop/tessel/engine/output/sdl_audio_thread.h"

#include <SDL2/SDL_thread.h>

#include <utility>

namespace tessel {

SdlAudioThread& SdlAudioThread::shared() {
    static SdlAudioThread thread;
    return thread;
}

SdlAudioThread::SdlAudioThread() {
    m_thread = std::make_unique<EngineThread>("Tessel_sdl_audio", [this] { run(); });
}

SdlAudioThread::~SdlAudioThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.reset();
    // No thread (the system refused it): what was posted runs here.
    while (!m_tasks.empty()) {
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        task();
    }
}

void SdlAudioThread::post(std::function<void()> task) {
    if (!m_thread->isStarted()) {
        // Without its thread the work is done by the caller, one caller at a time.
        std::lock_guard lock(m_mutex);
        task();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_changed.notify_all();
}

void SdlAudioThread::finishPending() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return (m_tasks.empty() && !m_running) || !m_thread->isStarted(); });
}

void SdlAudioThread::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_tasks.empty() || m_stopping; });
        if (m_tasks.empty()) {
            // SDL keeps each thread's error text in storage of its own, freed only when asked on
            // a thread SDL did not start.
            SDL_TLSCleanup();
            return;
        }
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_running = true;
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

}  // namespace tessel
