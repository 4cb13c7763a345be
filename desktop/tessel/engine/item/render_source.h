#pragma once

#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/core/ts_clock.h"
#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"

#include <atomic>
#include <functional>
#include <limits>
#include <memory>

namespace tessel {

class TSOptions;

// What the outputs of one media item pull frames from and report their time to: the video frame
// due by the options' synchronisation verdict (acting on it: dropping or flushing late frames,
// dropping late packets, seeking the video track), the next audio, and the audio and video clocks
// the outputs' reports set at once, on the output's own thread (the clocks are thread-safe, so
// main-thread observers read them at their own tick). Video is the master clock while no audio
// track plays.
class RenderSource final : public OutputRenderSourceDelegate {
public:
    using VideoTrack = SyncPlayerItemTrack<VideoVTBFrame>;
    using AudioTrack = SyncPlayerItemTrack<AudioFrame>;

    // `frameTaken` runs on the output's thread whenever an output takes a frame.
    RenderSource(TSOptions& options, DynamicInfo& dynamicInfo, std::function<void()> frameTaken);

    // The tracks to serve, set once before any output asks; none are served before.
    void setTracks(std::shared_ptr<VideoTrack> video, std::shared_ptr<AudioTrack> audio);

    bool isAudioStalled() const { return m_isAudioStalled.load(); }
    // Audio is the master clock again while an audio track exists (after a seek).
    void resumeAudioClock() {
        if (!m_ready) return;
        m_awaitingPassAudio = false;
        m_videoFollowsEndedAudio = false;
        m_isAudioStalled = !m_audioTrack;
    }
    // A new loop pass starts at `start`: both clocks go there at once. The audio output may still
    // report the last samples of the pass played out, and a pass late its pictures would be
    // dropped: until it takes the first audio frame of the new pass its reports are left out and
    // the picture runs on the video clock.
    void startNextPass(MediaTime start);
    // A drained audio track hands the master clock over to video, which goes on from the time the
    // sound had reached: the picture shown last is behind it when the display cannot keep up, and
    // taking its time would put the position back and play the late frames at the display's pace,
    // holding the end back by as long. From then on a late picture does not pull the clock back.
    void trackDidFinish(const CapacityProtocol& track);
    // The outputs play or pause: a clock that no picture pulls back stands still while paused.
    void setPlaying(bool playing);
    const TSClock& audioClock() const { return m_audioClock; }
    const TSClock& videoClock() const { return m_videoClock; }
    const TSClock& masterClock() const { return m_isAudioStalled ? m_videoClock : m_audioClock; }
    // Both clocks at `time` (the start, a seek).
    void setClocks(MediaTime time);
    // Both clocks run at the playback rate between the outputs' reports.
    void setRate(double rate) {
        m_audioClock.setRate(rate);
        m_videoClock.setRate(rate);
    }
    // After a seek: no audio is handed out and the clocks stay where the seek put them until the
    // video output takes the first frame, which sets both clocks to its time, so that picture and
    // sound start together. A video track that ends, fails or whose frames nobody takes (a video
    // output that does not draw) lets the sound go on its own.
    void holdAudioUntilVideo();
    bool isHoldingAudio() const { return m_holdAudio.load(); }

    // --- OutputRenderSourceDelegate --------------------------------------------------------
    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override;
    // The master clock is read as it will stand at `shownAt`, and a frame goes to the refresh
    // nearest its time: at a frame rate below the refresh rate the verdict's half a frame of
    // earliness would take a frame a refresh early whenever its time falls near a refresh.
    std::shared_ptr<VideoVTBFrame> getVideoOutputRenderShownAt(double shownAt, double refreshPeriod) override;
    std::shared_ptr<AudioFrame> getAudioOutputRender() override;
    void setAudio(MediaTime time, int64_t position) override;
    void setVideo(MediaTime time, int64_t position) override;

private:
    // `ahead`: host seconds from now to the moment the frame is shown; `refreshPeriod`: that of the
    // output's refreshes, 0 for none.
    std::shared_ptr<VideoVTBFrame> takeVideo(bool force, double ahead, double refreshPeriod);

    TSOptions& m_options;
    DynamicInfo& m_dynamicInfo;
    const std::function<void()> m_frameTaken;
    // Set before `m_ready`, then fixed.
    std::shared_ptr<VideoTrack> m_videoTrack;
    std::shared_ptr<AudioTrack> m_audioTrack;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_isAudioStalled{true};
    // Video is the master after the audio track played out (not since the start).
    std::atomic<bool> m_videoFollowsEndedAudio{false};
    // A new loop pass began and the audio output has not taken a frame of it yet.
    std::atomic<bool> m_awaitingPassAudio{false};
    // The video clock's time when the outputs paused, NaN while playing.
    std::atomic<double> m_pausedVideoTime{std::numeric_limits<double>::quiet_NaN()};
    std::atomic<bool> m_holdAudio{false};
    // When the audio output first found the first frame queued while held (host seconds, 0 before).
    std::atomic<double> m_holdFrameQueuedAt{0};
    TSClock m_audioClock;
    TSClock m_videoClock;
    // The display-rate window, kept by the thread that shows frames.
    uint32_t m_videoDisplayCount = 0;
    double m_lastVideoDisplayTime;
};

}  // namespace tessel
