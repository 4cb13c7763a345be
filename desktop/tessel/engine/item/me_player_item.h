#pragma once

#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/tracks/codec_capacity_delegate.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/item/me_player_delegate.h"
#include "desktop/tessel/engine/core/me_source_state.h"
#include "desktop/tessel/engine/core/media_playback.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "desktop/tessel/engine/core/serial_work_queue.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_clock.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

struct AVFormatContext;

namespace tessel {

class AbstractAVIOContext;

// The demuxing core of the engine player for one URL: opens the input on its own serial queue,
// describes its streams, makes the track buffers of the chosen video and audio streams (and of
// every subtitle stream), runs the read loop that feeds them, executes seeks, pauses reading while
// enough is buffered, and is the render source of the outputs, keeping the audio and video
// clocks. Made, driven and destroyed on the main thread; destruction shuts it down and joins its
// threads.
class MEPlayerItem final : public QObject,
                           public MediaPlayback,
                           public OutputRenderSourceDelegate,
                           public CodecCapacityDelegate {
    Q_OBJECT
public:
    using VideoTrack = SyncPlayerItemTrack<VideoVTBFrame>;
    using AudioTrack = SyncPlayerItemTrack<AudioFrame>;
    using SubtitleTrack = SyncPlayerItemTrack<SubtitleFrame>;

    MEPlayerItem(QUrl url, std::shared_ptr<TSOptions> options);
    ~MEPlayerItem() override;
    MEPlayerItem(const MEPlayerItem&) = delete;
    MEPlayerItem& operator=(const MEPlayerItem&) = delete;

    // Not owned; the engine player clears it before it goes.
    void setDelegate(MEPlayerDelegate* delegate) { m_delegate = delegate; }

    const QUrl& url() const { return m_url; }
    const std::shared_ptr<TSOptions>& options() const { return m_options; }
    MESourceState state() const { return m_state.load(); }
    // The opening failure, none before one or for an input that ended at once.
    std::optional<TesselError> error() const;

    // --- MediaPlayback ---------------------------------------------------------------------
    double duration() const override { return m_duration.load(); }
    double fileSize() const override { return m_fileSize.load(); }
    QSizeF naturalSize() const override;
    std::vector<Chapter> chapters() const override;
    // The seek target while seeking, else the master clock's time from the input's start.
    double currentPlaybackTime() const override;
    void prepareToPlay() override;
    void shutdown() override;
    // Every completion is answered exactly once on the main thread: with whether FFmpeg accepted
    // the seek, or false when a newer seek replaced it, when the item cannot seek in its state, or
    // when it is shut down first.
    void seek(double time, std::function<void(bool)> completion) override;

    // --- what the open made (valid once opened) --------------------------------------------
    std::vector<std::shared_ptr<FFmpegAssetTrack>> assetTracks() const;
    std::shared_ptr<VideoTrack> videoTrack() const;
    std::shared_ptr<AudioTrack> audioTrack() const;
    bool seekByBytes() const { return m_seekByBytes.load(); }
    MediaTime startTime() const;

    // --- clocks ----------------------------------------------------------------------------
    // Video is the master clock while no audio track plays.
    bool isAudioStalled() const { return m_isAudioStalled.load(); }
    const TSClock& audioClock() const { return m_audioClock; }
    const TSClock& videoClock() const { return m_videoClock; }
    const TSClock& masterClock() const { return m_isAudioStalled ? m_videoClock : m_audioClock; }
    DynamicInfo& dynamicInfo() { return *m_dynamicInfo; }

    // --- OutputRenderSourceDelegate --------------------------------------------------------
    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override;
    std::shared_ptr<AudioFrame> getAudioOutputRender() override;
    // Updates the audio clock on the main thread (at once when called there).
    void setAudio(MediaTime time, int64_t position) override;
    void setVideo(MediaTime time, int64_t position) override;

    // --- CodecCapacityDelegate and the buffering check -------------------------------------
    void codecDidFinished(CapacityProtocol& track) override;
    // Measures the buffers, reports the loading state and pauses or resumes reading (the 0.05 s
    // timer runs it while reading; while paused it sleeps until an output takes a frame).
    void codecDidChangeCapacity();

    // --- FFmpeg's URL layer ------------------------------------------------------------------
    // The item whose input an FFmpeg interrupt callback belongs to; none for anyone else's.
    static MEPlayerItem* fromInterruptCallback(int (*callback)(void*), void* opaque);
    // A log line of the input's URL layer (any thread): handed to the options' `urlIO`; on a
    // reconnect the tracks drop what comes before the current position.
    void urlLog(std::string_view message);

    // What reading does after a playable buffering check.
    enum class BufferingAction { keep, pause, resume };
    // Reading stops above `maxBufferDuration` of buffered media and starts again below half of
    // it; an unplayable state always reads on.
    static BufferingAction bufferingAction(const LoadingState& loadingState, double maxBufferDuration);

    // Where one seek asks the demuxer to go: a target with the window around it and the flags.
    struct SeekRequest {
        int64_t target = 0;
        int64_t minimum = 0;
        int64_t maximum = 0;
        int flags = 0;
        bool operator==(const SeekRequest&) const = default;
    };
    // The request for a seek to `seekTime` seconds from a master clock reading `clockSeconds`, for
    // an input starting at `startSeconds`. By bytes: from `position`, the distance scaled by the
    // input's bit rate (`bitRate` < 0 when there is no input context); else in microseconds. The
    // window keeps the demuxer from landing on the wrong side of where playback is.
    static SeekRequest seekRequest(double startSeconds, double seekTime, double clockSeconds, int seekFlags,
                                   bool byBytes, int64_t bitRate, int64_t position);

private:
    template <typename Action>
    void forEachTrack(Action&& action) {
        if (m_videoTrack) action(*m_videoTrack);
        if (m_audioTrack) action(*m_audioTrack);
        for (const auto& track : m_subtitleTracks) action(*track);
    }

    // State changes; `closed` is final. Each change runs its reaction.
    bool setState(MESourceState state);
    bool changeState(MESourceState from, MESourceState to);
    void stateDidChange(MESourceState state);
    void wakeReadLoop();
    void setTimerRunning(bool running);
    void fail(std::optional<TesselError> error);

    void openThread();
    void createTracks();
    void startReadOperation();
    void readThread(SerialWorkQueue::Operation& operation);
    // False once the input has ended and the item has become `finished`.
    bool readPacket(SerialWorkQueue::Operation& operation, int& failures);
    void executeSeek();
    void closeThread();
    void resumeReading();
    // An output took a frame: restarts a buffering check that sleeps.
    void frameTaken();
    static int interrupt(void* opaque);

    const QUrl m_url;
    const std::shared_ptr<TSOptions> m_options;
    std::atomic<MEPlayerDelegate*> m_delegate{nullptr};
    std::atomic<MESourceState> m_state{MESourceState::idle};
    mutable std::mutex m_errorMutex;
    std::optional<TesselError> m_error;

    // Parks the read loop while paused, at the end of the input and between read retries.
    std::mutex m_conditionMutex;
    std::condition_variable m_condition;

    // The input; used on the item's queue only, except that the live figures read it under
    // the lock, which the close holds while freeing it.
    mutable std::mutex m_formatMutex;
    AVFormatContext* m_formatCtx = nullptr;
    std::shared_ptr<AbstractAVIOContext> m_customIO;

    // The pending seek: target and completion change together under the lock, with the state.
    mutable std::mutex m_seekMutex;
    double m_seekTime = 0;
    std::function<void(bool)> m_seekingCompletionHandler;

    std::atomic<bool> m_isAudioStalled{true};
    TSClock m_audioClock;
    TSClock m_videoClock;
    std::atomic<bool> m_isFirst{true};
    std::atomic<bool> m_isSeek{false};
    std::atomic<bool> m_didReportFinish{false};

    // Made by the open before `m_tracksReady` is set, then fixed until destruction.
    std::atomic<bool> m_tracksReady{false};
    std::shared_ptr<VideoTrack> m_videoTrack;
    std::shared_ptr<AudioTrack> m_audioTrack;
    std::vector<std::shared_ptr<SubtitleTrack>> m_subtitleTracks;
    std::vector<const CapacityProtocol*> m_videoAudioTracks;
    std::vector<std::shared_ptr<FFmpegAssetTrack>> m_assetTracks;
    bool m_isAsyncVideo = false;
    bool m_isAsyncAudio = false;

    std::atomic<bool> m_seekByBytes{false};
    MediaTime m_startTime = MediaTime::zero();
    std::atomic<double> m_duration{0};
    std::atomic<double> m_fileSize{0};
    QSizeF m_naturalSize;
    std::vector<Chapter> m_chapters;

    // The display-rate window, kept by the thread that shows frames.
    uint32_t m_videoDisplayCount = 0;
    double m_lastVideoDisplayTime;

    std::atomic<bool> m_timerWanted{false};
    // The buffering check stopped itself while paused; the next frame taken restarts it.
    std::atomic<bool> m_checkAsleep{false};
    std::atomic<bool> m_frameTaken{false};
    QTimer m_timer;
    std::unique_ptr<DynamicInfo> m_dynamicInfo;

    std::mutex m_operationMutex;
    std::shared_ptr<SerialWorkQueue::Operation> m_openOperation;
    std::shared_ptr<SerialWorkQueue::Operation> m_readOperation;
    // Last: destroyed (joined) first, before anything its operations use.
    SerialWorkQueue m_operationQueue;
};

}  // namespace tessel
