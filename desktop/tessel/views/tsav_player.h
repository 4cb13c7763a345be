#pragma once

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/views/av_media_player_track.h"
#include "desktop/tessel/views/tsav_player_view.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace tessel {

// The system-player engine: Qt Multimedia's player plays the URL, and this engine turns its
// media status, buffer progress, end and errors into the engine's load and playback states and
// reports them to its delegate. Loop play repeats in the player; each restart reports the count.
// The player cannot send request headers, so the options' Referer and cookies are not sent.
// Made and used on the main thread; the player reports there too.
class TSAVPlayer final : public QObject, public MediaPlayerProtocol {
public:
    TSAVPlayer(const QUrl& url, std::shared_ptr<TSOptions> options);
    ~TSAVPlayer() override;
    TSAVPlayer(const TSAVPlayer&) = delete;
    TSAVPlayer& operator=(const TSAVPlayer&) = delete;

    static std::unique_ptr<MediaPlayerProtocol> make(const QUrl& url, std::shared_ptr<TSOptions> options);
    // Makes "TSAVPlayer" a player type the controller can create (again is harmless).
    static void registerType();
    // The buffering percentage for a loaded range ending at `rangeEnd` seconds, counted from
    // `from` (the seek in flight, else the current time) against the forward buffer duration;
    // none when nothing lies buffered ahead.
    static std::optional<int> bufferedPercent(double rangeEnd, double from, double forwardBufferDuration);

    // --- MediaPlayback ---------------------------------------------------------------------
    double duration() const override { return m_duration; }
    double fileSize() const override { return m_fileSize; }
    QSizeF naturalSize() const override { return m_naturalSize; }
    std::vector<Chapter> chapters() const override { return {}; }
    // The target of a seek in flight, else the player's time once ready, else 0.
    double currentPlaybackTime() const override;
    void prepareToPlay() override;
    void shutdown() override;
    // Negative times seek to 0. The engine stays seeking until `play()` or `pause()`.
    void seek(double time, std::function<void(bool)> completion) override;

    // --- MediaPlayerProtocol ---------------------------------------------------------------
    std::weak_ptr<MediaPlayerDelegate> delegate() const override { return m_delegate; }
    void setDelegate(std::weak_ptr<MediaPlayerDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    QWidget* view() const override;
    double playableTime() const override { return m_playableTime; }
    bool isReadyToPlay() const override { return m_isReadyToPlay; }
    MediaPlaybackState playbackState() const override { return m_playbackState; }
    MediaLoadState loadState() const override { return m_loadState; }
    bool isPlaying() const override;
    bool seekable() const override;
    bool isMuted() const override;
    void setIsMuted(bool muted) override;
    bool allowsExternalPlayback() const override { return false; }
    void setAllowsExternalPlayback(bool) override {}
    bool usesExternalPlaybackWhileExternalScreenIsActive() const override { return m_usesExternalScreen; }
    void setUsesExternalPlaybackWhileExternalScreenIsActive(bool uses) override {
        m_usesExternalScreen = uses;
    }
    bool isExternalPlaybackActive() const override { return false; }
    float playbackRate() const override { return m_playbackRate; }
    // Stored; applied to the player at once only while playing.
    void setPlaybackRate(float rate) override;
    float playbackVolume() const override { return m_playbackVolume; }
    void setPlaybackVolume(float volume) override;
    ContentMode contentMode() const override;
    void setContentMode(ContentMode mode) override;
    SubtitleDataSouce* subtitleDataSouce() override { return nullptr; }
    // No floating picture for this engine.
    TSPictureInPictureController* pipController() override { return nullptr; }
    DynamicInfo* dynamicInfo() override { return nullptr; }

    void replace(const QUrl& url, std::shared_ptr<TSOptions> options) override;
    void play() override;
    void pause() override;
    void enterBackground() override;
    void enterForeground() override;
    // The picture the widget shows now; none before the engine is ready.
    void thumbnailImageAtCurrentTime(std::function<void(std::optional<QImage>)> completion) override;
    std::vector<std::shared_ptr<MediaPlayerTrack>> tracks(MediaType mediaType) override;
    // Makes `track` the active one of its type.
    void select(const std::shared_ptr<MediaPlayerTrack>& track) override;

    // --- what tests look at ----------------------------------------------------------------
    const std::shared_ptr<TSOptions>& options() const { return m_options; }
    TSAVPlayerView* playerView() const { return m_playerView; }
    QMediaPlayer& mediaPlayer() const { return *m_player; }
    int bufferingProgress() const { return m_bufferingProgress; }
    int loopCount() const { return m_loopCount; }
    const std::vector<std::shared_ptr<AVMediaPlayerTrack>>& mediaPlayerTracks() const {
        return m_mediaPlayerTracks;
    }
    const std::optional<TesselError>& error() const { return m_error; }

private:
    void setOptions(std::shared_ptr<TSOptions> options);
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onBufferProgress(float progress);
    void onPosition(qint64 position);
    void statusReady();
    void setError(TesselError error);
    void setBufferingProgress(int progress);
    void setLoadState(MediaLoadState state);
    void setPlaybackState(MediaPlaybackState state);
    void setIsReadyToPlay(bool ready);
    void playOrPause();
    template <typename Report>
    void report(Report&& report);

    void reportFinish(std::optional<TesselError> error);
    std::string engineDescription() const;

    std::shared_ptr<TSOptions> m_options;
    QMediaPlayer* const m_player;
    QAudioOutput* const m_audioOutput;
    QPointer<TSAVPlayerView> m_playerView;
    QUrl m_url;
    bool m_hasItem = false;        // a source is installed in the player
    bool m_statusHandled = false;  // the installed source's readiness was looked at
    double m_shouldSeekTo = 0;
    // Seeks whose completion is still to come; restarts are not counted while one is.
    int m_seeksInFlight = 0;
    qint64 m_lastPosition = 0;
    int m_loopCount = 0;
    std::vector<std::shared_ptr<AVMediaPlayerTrack>> m_mediaPlayerTracks;
    std::optional<TesselError> m_error;
    QSizeF m_naturalSize;
    int m_bufferingProgress = 0;
    std::weak_ptr<MediaPlayerDelegate> m_delegate;
    double m_duration = 0;
    double m_fileSize = 0;
    double m_playableTime = 0;
    float m_playbackRate = 1.0f;
    float m_playbackVolume = 1.0f;
    MediaLoadState m_loadState = MediaLoadState::idle;
    MediaPlaybackState m_playbackState = MediaPlaybackState::idle;
    bool m_isReadyToPlay = false;
    bool m_usesExternalScreen = false;
};

}  // namespace tessel
