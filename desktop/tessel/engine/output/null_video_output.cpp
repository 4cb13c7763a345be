#include "desktop/tessel/engine/output/null_video_output.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"

#include <chrono>

namespace tessel {

NullVideoOutput::NullVideoOutput(double refreshRate)
    : m_interval(1.0 / (refreshRate > 0 ? refreshRate : 60)), m_thread([this] { run(); }) {}

NullVideoOutput::~NullVideoOutput() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void NullVideoOutput::setObserver(Observer observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void NullVideoOutput::play() {
    {
        std::lock_guard lock(m_mutex);
        m_playing = true;
    }
    m_changed.notify_all();
}

void NullVideoOutput::pause() { m_playing = false; }

void NullVideoOutput::readNextFrame() {
    {
        std::lock_guard lock(m_mutex);
        m_force = true;
    }
    m_changed.notify_all();
}

std::shared_ptr<VideoVTBFrame> NullVideoOutput::lastFrame() const {
    std::lock_guard lock(m_mutex);
    return m_lastFrame;
}

void NullVideoOutput::run() {
    std::unique_lock lock(m_mutex);
    double next = currentMediaTime();
    while (!m_stopping) {
        if (!m_playing && !m_force) {
            // Paused: no ticks until play, a forced frame or the end.
            m_changed.wait(lock, [&] { return m_stopping || m_playing.load() || m_force.load(); });
            next = currentMediaTime();
            continue;
        }
        m_changed.wait_until(lock, hostTimePoint(next), [&] { return m_stopping; });
        if (m_stopping) break;
        const double now = currentMediaTime();
        if (now - next > 0.1) next = now;
        lock.unlock();
        if (m_playing || m_force) tick(now);
        lock.lock();
        next += m_interval;
    }
}

void NullVideoOutput::tick(double hostTime) {
    OutputRenderSourceDelegate* source = m_source.load();
    if (!source) return;
    const bool force = m_force.exchange(false);
    std::shared_ptr<VideoVTBFrame> frame = source->getVideoOutputRender(force);
    // An empty tick reports nothing: the clock runs on from the last frame.
    if (!frame) return;
    source->setVideo(frame->timebase().mediaTime(frame->timestamp), frame->position);
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        m_lastFrame = frame;
        observer = m_observer;
    }
    if (observer) observer(hostTime, frame);
}

}  // namespace tessel
