#pragma once

#include "desktop/tessel/engine/core/audio_output.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/engine/item/me_player_delegate.h"
#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>

namespace tessel {

class FFmpegAssetTrack;
class MEPlayerItem;

// The engine's own player: one media item that opens, demuxes, decodes and buffers, one audio
// output and an optional video output. It turns the item's reports into its playback and load
// states, runs both outputs only while playing and playable, and reports to its delegate on the
// main thread. Made and used on the main thread; the item reports from its own threads and those
// reports reach the main thread held weakly.
class TSMEPlayer final : public QObject,
                         public MediaPlayerProtocol,
                         public MEPlayerDelegate,
                         public PictureInPicturePlaybackDelegate,
                         public SubtitleDataSouce {
public:
    TSMEPlayer(const QUrl& url, std::shared_ptr<TSOptions> options);
    ~TSMEPlayer() override;
    TSMEPlayer(const TSMEPlayer&) = delete;
    TSMEPlayer& operator=(const TSMEPlayer&) = delete;

    static std::unique_ptr<MediaPlayerProtocol> make(const QUrl& url, std::shared_ptr<TSOptions> options);

    // --- MediaPlayback ---------------------------------------------------------------------
    double duration() const override;
    double fileSize() const override;
    QSizeF naturalSize() const override;
    std::vector<Chapter> chapters() const override;
    double currentPlaybackTime() const override;
    void setCurrentPlaybackTime(double time) { seek(time, nullptr); }
    void prepareToPlay() override;
    void shutdown() override;
    // Seeks to `time` (0 for a time before the start, and at or past the end with loop play). On
    // failure the playback state from before the seek comes back; a seek still pending when the
    // engine goes is answered false.
    void seek(double time, std::function<void(bool)> completion) override;

    // --- MediaPlayerProtocol ---------------------------------------------------------------
    std::weak_ptr<MediaPlayerDelegate> delegate() const override { return m_delegate; }
    void setDelegate(std::weak_ptr<MediaPlayerDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    QWidget* view() const override { return m_videoOutput ? m_videoOutput->view() : nullptr; }
    double playableTime() const override { return m_playableTime.load(); }
    bool isReadyToPlay() const override { return m_isReadyToPlay.load(); }
    MediaPlaybackState playbackState() const override { return m_playbackState.load(); }
    MediaLoadState loadState() const override { return m_loadState.load(); }
    bool isPlaying() const override { return playbackState() == MediaPlaybackState::playing; }
    bool seekable() const override { return true; }
    bool isMuted() const override { return m_audioOutput->isMuted(); }
    void setIsMuted(bool muted) override { m_audioOutput->setIsMuted(muted); }
    bool allowsExternalPlayback() const override { return m_allowsExternalPlayback; }
    void setAllowsExternalPlayback(bool allows) override { m_allowsExternalPlayback = allows; }
    bool usesExternalPlaybackWhileExternalScreenIsActive() const override { return m_usesExternalScreen; }
    void setUsesExternalPlaybackWhileExternalScreenIsActive(bool uses) override {
        m_usesExternalScreen = uses;
    }
    bool isExternalPlaybackActive() const override { return false; }
    float playbackRate() const override { return m_playbackRate; }
    // Rates other than 1 play through the options' "atempo" audio filters (the outputs cannot
    // change speed themselves).
    void setPlaybackRate(float rate) override;
    float playbackVolume() const override { return m_audioOutput->volume(); }
    void setPlaybackVolume(float volume) override { m_audioOutput->setVolume(volume); }
    ContentMode contentMode() const override;
    void setContentMode(ContentMode mode) override;
    // The embedded subtitles: the player is their source.
    SubtitleDataSouce* subtitleDataSouce() override { return this; }
    // --- SubtitleDataSouce -----------------------------------------------------------------
    // The subtitle streams and closed captions of the opened item, in track order.
    std::vector<SubtitleInfoPtr> infos() const override;
    // Made on first read while there is a video output (none after that when there is none); made
    // again over a new output, dropped with the output.
    TSPictureInPictureController* pipController() override;
    DynamicInfo* dynamicInfo() override;

    void replace(const QUrl& url, std::shared_ptr<TSOptions> options) override;
    void play() override;
    void pause() override;
    void enterBackground() override {}
    void enterForeground() override {}
    void thumbnailImageAtCurrentTime(std::function<void(std::optional<QImage>)> completion) override;
    std::vector<std::shared_ptr<MediaPlayerTrack>> tracks(MediaType mediaType) override;
    void select(const std::shared_ptr<MediaPlayerTrack>& track) override;

    // Records the packets played into `url` (the container its name asks for), until stopped or
    // shut down.
    void startRecord(const QUrl& url);
    void stoptRecord();

    // --- MEPlayerDelegate ------------------------------------------------------------------
    void sourceDidOpened() override;
    void sourceDidFailed(const std::optional<TesselError>& error) override;
    void sourceDidFinished() override;
    void sourceDidChange(const LoadingState& loadingState) override;
    void sourceDidChange(int64_t oldBitRate, int64_t newBitrate) override;

    // --- PictureInPicturePlaybackDelegate ---------------------------------------------------
    void setPlaying(bool playing) override;
    PictureInPictureTimeRange timeRangeForPlayback() const override;
    bool isPlaybackPaused() const override { return playbackState() != MediaPlaybackState::playing; }
    void didTransitionToRenderSize(QSize) override {}
    void skipByInterval(double seconds, std::function<void()> completion) override;
    bool shouldProhibitBackgroundAudioPlayback() const override { return false; }

    // --- what tests and tools look at ------------------------------------------------------
    const std::shared_ptr<TSOptions>& options() const { return m_options; }
    MEPlayerItem& playerItem() { return *m_playerItem; }
    AudioOutput& audioOutput() { return *m_audioOutput; }
    VideoOutput* videoOutput() { return m_videoOutput.get(); }
    int loopCount() const { return m_loopCount; }
    int bufferingProgress() const { return m_bufferingProgress; }

private:
    // The item's tracks of one type; subtitles include the closed captions of other streams.
    std::vector<std::shared_ptr<FFmpegAssetTrack>> assetTracks(MediaType mediaType) const;
    void setPlaybackState(MediaPlaybackState state);
    void setLoadState(MediaLoadState state);
    void setBufferingProgress(int progress);
    void playOrPause();
    void makePipController();
    void dropPipController();
    void setVideoOutput(std::unique_ptr<VideoOutput> output);
    void attach(MEPlayerItem& item);
    // Where a seek of request number `request` to `target` ended (`finished`: it landed); true when
    // playback is now there.
    bool seekEnded(bool finished, MediaPlaybackState before, uint64_t request, double target);
    // A seek to the start that the open item's demuxer refused, or the next pass of a loop it could
    // not go back for: the input opens again there, and plays on if it was playing (`before`).
    bool reopenAtStart(MediaPlaybackState before);
    template <typename Report>
    void report(Report&& report);
    // Runs `work` on the main thread for the item that reports now; dropped when a replace has let
    // that item go meanwhile, so that its last reports never act on the next one.
    void onMainThreadForThisItem(std::function<void()> work);

    int m_loopCount = 1;
    std::unique_ptr<MEPlayerItem> m_playerItem;
    // A replaced item until the next turn of the event loop; one replaced again before then goes
    // at once.
    std::unique_ptr<MEPlayerItem> m_retiredItem;
    // Counts the items replaced: moved on once the old item reports no more, from any thread.
    std::atomic<uint64_t> m_replacedItems{0};
    std::shared_ptr<TSOptions> m_options;
    int m_bufferingProgress = 0;
    std::atomic<double> m_playableTime{0};
    std::weak_ptr<MediaPlayerDelegate> m_delegate;
    std::atomic<bool> m_isReadyToPlay{false};
    bool m_allowsExternalPlayback = false;
    bool m_usesExternalScreen = false;
    float m_playbackRate = 1.0f;
    std::atomic<MediaLoadState> m_loadState{MediaLoadState::idle};
    std::atomic<MediaPlaybackState> m_playbackState{MediaPlaybackState::idle};
    uint64_t m_seekRequests = 0;
    bool m_pipTried = false;
    std::shared_ptr<PictureInPictureContentSource> m_pipSource;
    std::shared_ptr<TSPictureInPictureController> m_pipController;
    // The picture the video output kept from the item a replace let go (compared, never read).
    const void* m_replacedPicture = nullptr;
    // After the item: the outputs go first, while what they pull from still exists.
    const std::unique_ptr<AudioOutput> m_audioOutput;
    std::unique_ptr<VideoOutput> m_videoOutput;
};

}  // namespace tessel
