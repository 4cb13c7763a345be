#pragma once

#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/paced_output_thread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tessel {

class OutputRenderSourceDelegate;

// A video output without a screen: a paced clock thread of its own ticks at the display's refresh rate,
// asks the render source for the frame due and reports it as shown, as the real output does on its
// display ticks; paused, the thread sleeps. Plays headless exactly as a real output, for tests and tools.
class NullVideoOutput final : public VideoOutput {
public:
    // Told, on the clock thread, of each frame shown and the host time it was shown at.
    using Observer = std::function<void(double hostTime, const std::shared_ptr<VideoVTBFrame>& frame)>;

    explicit NullVideoOutput(double refreshRate = 60);
    ~NullVideoOutput() override;
    NullVideoOutput(const NullVideoOutput&) = delete;
    NullVideoOutput& operator=(const NullVideoOutput&) = delete;

    // Not owned: it must outlive the output or be cleared first. Waits for a running tick, so
    // that the previous source is no longer used on return.
    OutputRenderSourceDelegate* renderSource() const override { return m_source.load(); }
    void setRenderSource(OutputRenderSourceDelegate* source) override;
    void setObserver(Observer observer);
    void play() override;
    void pause() override;
    // Forgets the frame shown last.
    void flush() override;
    bool isPlaying() const { return m_thread.isPlaying(); }
    // Shows whatever frame is queued at the next tick, due or not (the first picture, or one
    // while paused).
    void readNextFrame() override;
    // The frame shown last.
    std::shared_ptr<VideoVTBFrame> lastFrame() const;

    std::shared_ptr<TSOptions> options() const override;
    void setOptions(std::shared_ptr<TSOptions> options) override;
    std::shared_ptr<PixelBufferProtocol> pixelBuffer() const override;
    ContentMode contentMode() const override { return m_contentMode.load(); }
    void setContentMode(ContentMode mode) override { m_contentMode = mode; }
    void invalidate() override { pause(); }

private:
    void tick(double hostTime);

    std::atomic<OutputRenderSourceDelegate*> m_source{nullptr};
    std::mutex m_sourceMutex;  // held by each tick
    std::atomic<bool> m_force{false};
    mutable std::mutex m_mutex;
    Observer m_observer;
    std::shared_ptr<VideoVTBFrame> m_lastFrame;
    std::shared_ptr<TSOptions> m_options;
    std::atomic<ContentMode> m_contentMode{ContentMode::scaleAspectFit};
    // Last: stopped first, before anything its ticks use.
    PacedOutputThread m_thread;
};

}  // namespace tessel
