#pragma once

#include "desktop/tessel/engine/demux/input_context.h"
#include "desktop/tessel/engine/item/bit_rate_adaptation.h"
#include "desktop/tessel/engine/item/buffering_check.h"
#include "desktop/tessel/engine/item/me_recording.h"
#include "desktop/tessel/engine/item/render_source.h"
#include "desktop/tessel/engine/item/track_choice.h"
#include "desktop/tessel/engine/tracks/codec_capacity_delegate.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/item/me_player_delegate.h"
#include "desktop/tessel/engine/core/me_source_state.h"
#include "desktop/tessel/engine/core/media_playback.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/serial_work_queue.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <QObject>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace tessel {

// The demuxing core of the engine player for one URL: opens the input on its own serial queue,
// describes its streams, makes the track buffers of the chosen video and audio streams (and of
// every subtitle stream), runs the read loop that feeds them and executes seeks. Its render
// source serves the outputs and keeps the clocks; its buffering check pauses reading while enough
// is buffered. Made, driven and destroyed on the main thread; destruction shuts it down and joins
// its threads.
class MEPlayerItem final : public QObject, public MediaPlayback, public CodecCapacityDelegate {
    Q_OBJECT
public:
    using VideoTrack = RenderSource::VideoTrack;
    using AudioTrack = RenderSource::AudioTrack;
    using SubtitleTrack = SyncPlayerItemTrack<SubtitleFrame>;

    MEPlayerItem(QUrl url, std::shared_ptr<TSOptions> options);
    ~MEPlayerItem() override;
    MEPlayerItem(const MEPlayerItem&) = delete;
    MEPlayerItem& operator=(const MEPlayerItem&) = delete;

    // Not owned; the engine player clears it before it goes. Waits for a report a worker thread
    // is making: once it returns, the delegate it replaced hears nothing more from this item.
    void setDelegate(MEPlayerDelegate* delegate);

    const QUrl& url() const { return m_url; }
    const std::shared_ptr<TSOptions>& options() const { return m_options; }
    MESourceState state() const { return m_state.load(); }
    // A looping item whose demuxer refused to go back to the start: it ended as one that does not
    // loop, and opens again for the next pass.
    bool rewindRefused() const { return m_rewindRefused.load(); }
    // The opening failure, none before one or for an input that ended at once.
    std::optional<TesselError> error() const;

    // --- MediaPlayback ---------------------------------------------------------------------
    double duration() const override { return m_duration.load(); }
    double fileSize() const override { return m_fileSize.load(); }
    QSizeF naturalSize() const override { return m_tracksReady ? m_naturalSize : QSizeF(); }
    std::vector<Chapter> chapters() const override {
        return m_tracksReady ? m_chapters : std::vector<Chapter>{};
    }
    // The seek target while seeking, else the master clock's time from the input's start.
    double currentPlaybackTime() const override;
    void prepareToPlay() override;
    void shutdown() override;
    // Every completion is answered exactly once on the main thread: with whether FFmpeg accepted
    // the seek, or false when a newer seek replaced it, when the item cannot seek in its state, or
    // when it is shut down first.
    void seek(double time, std::function<void(bool)> completion) override;

    // --- what the open made (valid once opened) --------------------------------------------
    AssetTracks assetTracks() const { return m_tracksReady ? m_assetTracks : AssetTracks{}; }
    std::shared_ptr<VideoTrack> videoTrack() const { return m_tracksReady ? m_videoTrack : nullptr; }
    std::shared_ptr<AudioTrack> audioTrack() const { return m_tracksReady ? m_audioTrack : nullptr; }
    bool seekByBytes() const { return m_seekByBytes.load(); }
    MediaTime startTime() const { return m_tracksReady ? m_startTime : MediaTime::zero(); }

    // Copies the packets read into `url` (a file, or FFmpeg's URL), ending a running recording
    // first; failures are logged and reading goes on. Both take effect on the item's queue.
    void startRecord(const QUrl& url);
    void stopRecord();

    // The switch between video variants; none for an input of one variant.
    std::optional<VideoAdaptationState> videoAdaptation() const { return m_adaptation.state(); }
    // Enables the audio stream that goes with `video`, for an input of several variants.
    void matchAudio(const FFmpegAssetTrack& video);

    // What the outputs play from; it keeps the clocks.
    RenderSource& renderSource() { return m_render; }
    const RenderSource& renderSource() const { return m_render; }
    DynamicInfo& dynamicInfo() { return *m_dynamicInfo; }

    void codecDidQueueFrame(CapacityProtocol& track) override;
    void codecDidFinished(CapacityProtocol& track) override;
    void codecDidFail(CapacityProtocol& track, const TesselError& error) override;

    // --- FFmpeg's URL layer ------------------------------------------------------------------
    // The item whose input an FFmpeg interrupt callback belongs to; none for anyone else's.
    static MEPlayerItem* fromInterruptCallback(int (*callback)(void*), void* opaque);
    // A log line of the input's URL layer (any thread): handed to the options' `urlIO`; on a
    // reconnect the tracks drop what comes before the current position.
    void urlLog(std::string_view message);

private:
    template <typename Action>
    void forEachTrack(Action&& action) {
        forEachPlayingTrack(action);
        for (const auto& track : m_subtitleTracks) action(*track);
    }

    // The video and audio tracks: loop play passes through them, subtitles go on as they are.
    template <typename Action>
    void forEachPlayingTrack(Action&& action) {
        if (m_videoTrack) action(*m_videoTrack);
        if (m_audioTrack) action(*m_audioTrack);
    }
    template <typename Test>
    bool anyPlayingTrack(Test&& test) const {
        return (m_videoTrack && test(*m_videoTrack)) || (m_audioTrack && test(*m_audioTrack));
    }

    // State changes; `closed` is final. Each change runs its reaction.
    bool setState(MESourceState state);
    bool changeState(MESourceState from, MESourceState to);
    void stateDidChange(MESourceState state);
    void wakeReadLoop();
    // The read loop rests on the condition until `done` holds (or, with a timeout, until that
    // has passed) and takes up a recording request that comes meanwhile at once. True when done.
    bool rest(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done,
              std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    void fail(std::optional<TesselError> error);

    void openThread();
    void createTracks();
    // Where playback starts: the input's start, moved on by the options' start time.
    MediaTime startPosition() const;
    void startReadOperation();
    void readThread(SerialWorkQueue::Operation& operation);
    // False once the input has ended and the item has become `finished`.
    bool readPacket(SerialWorkQueue::Operation& operation, int& failures);
    // Above the buffer cap reading waits here until the buffers are back at it (the buffering
    // check pauses reading meanwhile), or until reading stops or is cancelled.
    void waitWhileFull(SerialWorkQueue::Operation& operation);
    // At the end of the input with loop play: the pass ends and reading starts the next.
    void loopPass(SerialWorkQueue::Operation& operation);
    void executeSeek();
    void closeThread();
    void act(BufferingCheck::Action action);
    void applyRecordingRequests();
    // The bit-rate step after a buffering check (main thread).
    void adapt(const LoadingState& loadingState);
    static int interrupt(void* opaque);

    const QUrl m_url;
    const std::shared_ptr<TSOptions> m_options;
    // Every report goes through `notify`.
    template <typename Report>
    void notify(Report&& report);
    std::mutex m_delegateMutex;
    MEPlayerDelegate* m_delegate = nullptr;
    std::atomic<MESourceState> m_state{MESourceState::idle};
    mutable std::mutex m_errorMutex;
    std::optional<TesselError> m_error;

    // Parks the read loop while paused, at the end of the input, between read retries and at the
    // buffer cap; a recording request wakes it too.
    std::mutex m_conditionMutex;
    std::condition_variable m_condition;

    InputContext m_input;
    // Used by the item's queue only (requests excepted).
    MERecording m_recording;

    // The pending seek: target and completion change together under the lock, with the state.
    mutable std::mutex m_seekMutex;
    double m_seekTime = 0;
    std::function<void(bool)> m_seekingCompletionHandler;
    std::atomic<bool> m_didReportFinish{false};
    std::atomic<bool> m_rewindRefused{false};

    // Made by the open before `m_tracksReady` is set, then fixed until destruction.
    std::atomic<bool> m_tracksReady{false};
    std::shared_ptr<VideoTrack> m_videoTrack;
    std::shared_ptr<AudioTrack> m_audioTrack;
    std::vector<std::shared_ptr<SubtitleTrack>> m_subtitleTracks;
    AssetTracks m_assetTracks;

    std::atomic<bool> m_seekByBytes{false};
    // The video track counts for buffering (not a cover picture): sound waits for it after a seek.
    bool m_videoLeadsSeeks = false;
    // The read loop waits at the buffer cap: a frame taken wakes it.
    std::atomic<bool> m_readWaitsForRoom{false};
    MediaTime m_startTime = MediaTime::zero();
    std::atomic<double> m_duration{0};
    std::atomic<double> m_fileSize{0};
    QSizeF m_naturalSize;
    std::vector<Chapter> m_chapters;

    BitRateAdaptation m_adaptation;
    std::unique_ptr<DynamicInfo> m_dynamicInfo;
    RenderSource m_render;
    BufferingCheck m_buffering;

    std::mutex m_operationMutex;
    std::shared_ptr<SerialWorkQueue::Operation> m_openOperation;
    std::shared_ptr<SerialWorkQueue::Operation> m_readOperation;
    // Last: destroyed (joined) first, before anything its operations use.
    SerialWorkQueue m_operationQueue;
};

}  // namespace tessel
