/*
 * Pulls a frame from the render source on a clock tick, reports its media time back to the source
 * and hands it to the observer, drawing nothing. Playing, pausing and single frames only steer the
 * clock thread, which does the work in tick(). m_sourceMutex is held for a whole tick, m_mutex
 * just for short accesses to the last frame, observer and options.
 */
#include "desktop/tessel/engine/output/null_video_output.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"

namespace tessel {

// A rate that is not above zero falls back to 60, which avoids dividing by zero; 50 gives ticks
// 0.02 s apart.
NullVideoOutput::NullVideoOutput(double refreshRate)
    : m_thread("Tessel_video_out", 1.0 / (refreshRate > 0 ? refreshRate : 60),
               [this](double hostTime) { tick(hostTime); }) {}

NullVideoOutput::~NullVideoOutput() = default;

void NullVideoOutput::setRenderSource(OutputRenderSourceDelegate* source) {
    std::lock_guard lock(m_sourceMutex);
    m_source = source;
}

void NullVideoOutput::setObserver(Observer observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void NullVideoOutput::play() { m_thread.play(); }

void NullVideoOutput::pause() { m_thread.pause(); }

void NullVideoOutput::readNextFrame() {
    // Set before the tick is requested, so that the tick it causes finds the flag.
    m_force = true;
    m_thread.tickOnce();
}

void NullVideoOutput::flush() {
    std::lock_guard lock(m_mutex);
    m_lastFrame.reset();
}

std::shared_ptr<TSOptions> NullVideoOutput::options() const {
    std::lock_guard lock(m_mutex);
    return m_options;
}

void NullVideoOutput::setOptions(std::shared_ptr<TSOptions> options) {
    std::lock_guard lock(m_mutex);
    m_options = std::move(options);
}

std::shared_ptr<PixelBufferProtocol> NullVideoOutput::pixelBuffer() const {
    std::lock_guard lock(m_mutex);
    return m_lastFrame ? m_lastFrame->corePixelBuffer : nullptr;
}

std::shared_ptr<VideoVTBFrame> NullVideoOutput::lastFrame() const {
    std::lock_guard lock(m_mutex);
    return m_lastFrame;
}

void NullVideoOutput::tick(double hostTime) {
    std::lock_guard sourceLock(m_sourceMutex);
    OutputRenderSourceDelegate* source = m_source.load();
    if (!source) return;
    // Taken after the source check: a forced request made without a source stays pending.
    const bool force = m_force.exchange(false);
    std::shared_ptr<VideoVTBFrame> frame = source->getVideoOutputRender(force);
    // An empty tick reports nothing: the clock runs on from the last frame.
    if (!frame) return;
    source->setVideo(frame->timebase().mediaTime(frame->timestamp), frame->position);
    // Copied so that the observer runs without m_mutex and may call lastFrame(). m_sourceMutex is
    // still held, so it must not call setRenderSource().
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        m_lastFrame = frame;
        observer = m_observer;
    }
    if (observer) observer(hostTime, frame);
}

}  // namespace tessel
