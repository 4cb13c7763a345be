/*
 * Plays media through Qt Multimedia's QMediaPlayer and translates its signals into the engine's
 * states and delegate calls. `prepareToPlay` sets the source, the first loaded status runs
 * `statusReady`, and a playable load state together with a requested play starts the player in
 * `playOrPause`, whichever came first. `m_hasItem` marks that a source is set; without it, status
 * and buffer signals are ignored. Ends and errors are reported through the event loop, other
 * reports directly. Positions and durations are milliseconds in the player and seconds here.
 */
#include "desktop/tessel/views/tsav_player.h"

#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/tsav_player_view.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaTimeRange>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <atomic>

namespace tessel {

namespace {

constexpr const char* kSystemPlayerType = "TSAVPlayer";

// The player cannot send request headers: say so once, not for every source.
void warnDroppedRequestSettings(const TSOptions& options) {
    static std::atomic<bool> warned{false};
    const QVariantMap avOptions = options.avOptions.get();
    if (!avOptions.contains(TSOptions::httpHeaderFieldsKey) && !avOptions.contains(TSOptions::httpCookiesKey))
        return;
    if (warned.exchange(true)) return;
    TSLog(LogLevel::warning, [] {
        return std::string("the system player sends no request headers or cookies: they are left out");
    });
}

}  // namespace

TSAVPlayer::TSAVPlayer(const QUrl& url, std::shared_ptr<TSOptions> options)
    : m_options(std::move(options)),
      // The backend is chosen when Qt Multimedia makes its first object.
      m_player((TSAVPlayerView::selectMediaBackend(), new QMediaPlayer(this))),
      m_audioOutput(new QAudioOutput(this)),
      m_playerView(new TSAVPlayerView(m_player)),
      m_url(url) {
    // Qt 6.4's FFmpeg backend crashes writing to an audio output that has no device behind it:
    // without one the player plays the picture alone.
    if (!QMediaDevices::audioOutputs().isEmpty()) m_player->setAudioOutput(m_audioOutput);
    warnDroppedRequestSettings(*m_options);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &TSAVPlayer::onMediaStatus);
    connect(m_player, &QMediaPlayer::bufferProgressChanged, this, &TSAVPlayer::onBufferProgress);
    connect(m_player, &QMediaPlayer::positionChanged, this, &TSAVPlayer::onPosition);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        setError(TesselError::withDescription(text.toStdString()));
    });
}

TSAVPlayer::~TSAVPlayer() {
    // Cut first, so that no signal sent during teardown runs a handler of this half-destroyed
    // object.
    m_player->disconnect(this);
    // The view was made without a parent here and works on the player, so it goes before the
    // player, which is a child of this object. The pointer is null if a parent widget has already
    // deleted the view.
    delete m_playerView.data();
}

std::unique_ptr<MediaPlayerProtocol> TSAVPlayer::make(const QUrl& url, std::shared_ptr<TSOptions> options) {
    return std::make_unique<TSAVPlayer>(url, std::move(options));
}

void TSAVPlayer::registerType() { MediaPlayerProtocol::registerType(kSystemPlayerType, &TSAVPlayer::make); }

std::string TSAVPlayer::engineDescription() const {
    return "TSAVPlayer(0x" + QString::number(reinterpret_cast<quintptr>(this), 16).toStdString() + ")";
}

template <typename Report>
void TSAVPlayer::report(Report&& report) {
    // The lock keeps the delegate alive for the call; without a delegate the report is dropped.
    if (const std::shared_ptr<MediaPlayerDelegate> delegate = m_delegate.lock()) report(*delegate);
}

// The controller may replace this engine while it hears of the end or an error, so the report
// leaves the player's own signal first.
void TSAVPlayer::reportFinish(std::optional<TesselError> error) {
    QMetaObject::invokeMethod(
        this,
        [this, error = std::move(error)] {
            // The pointer leads to the copy held by the queued call, so the delegate must not keep
            // it; null means a normal end.
            report([&](MediaPlayerDelegate& d) { d.finish(*this, error ? &*error : nullptr); });
        },
        Qt::QueuedConnection);
}

// --- properties ----------------------------------------------------------------------------------

QWidget* TSAVPlayer::view() const { return m_playerView; }

double TSAVPlayer::currentPlaybackTime() const {
    // While a seek is pending its target is the answer, so the reported time does not fall back to
    // the old position.
    if (m_shouldSeekTo > 0) return m_shouldSeekTo;
    return m_isReadyToPlay ? m_player->position() / 1000.0 : 0;
}

bool TSAVPlayer::isPlaying() const {
    if (m_player->playbackState() == QMediaPlayer::PlayingState && m_player->playbackRate() > 0) return true;
    // Also true while a requested play still waits for data.
    return m_playbackState == MediaPlaybackState::playing;
}

bool TSAVPlayer::seekable() const { return m_hasItem && m_player->isSeekable(); }

bool TSAVPlayer::isMuted() const { return m_audioOutput->isMuted(); }

void TSAVPlayer::setIsMuted(bool muted) { m_audioOutput->setMuted(muted); }

void TSAVPlayer::setPlaybackRate(float rate) {
    m_playbackRate = rate;
    // Otherwise the rate is just stored; `playOrPause` applies it when playback starts.
    if (m_playbackState == MediaPlaybackState::playing) m_player->setPlaybackRate(rate);
}

void TSAVPlayer::setPlaybackVolume(float volume) {
    m_playbackVolume = volume;
    if (m_audioOutput->volume() != volume) m_audioOutput->setVolume(volume);
}

ContentMode TSAVPlayer::contentMode() const {
    return m_playerView ? m_playerView->contentMode() : ContentMode::scaleAspectFit;
}

void TSAVPlayer::setContentMode(ContentMode mode) {
    if (m_playerView) m_playerView->setContentMode(mode);
}

void TSAVPlayer::setOptions(std::shared_ptr<TSOptions> options) {
    m_options = std::move(options);
    warnDroppedRequestSettings(*m_options);
}

// --- state and its hooks -------------------------------------------------------------------------

void TSAVPlayer::setError(TesselError error) {
    m_error = std::move(error);
    reportFinish(m_error);
}

void TSAVPlayer::setBufferingProgress(int progress) {
    m_bufferingProgress = progress;
    report([&](MediaPlayerDelegate& d) { d.changeBuffering(*this, progress); });
}

void TSAVPlayer::setLoadState(MediaLoadState state) {
    if (state == m_loadState) return;
    m_loadState = state;
    // Starts a play that was requested before the media was playable.
    playOrPause();
    if (state == MediaLoadState::idle || state == MediaLoadState::loading) setBufferingProgress(0);
}

void TSAVPlayer::setPlaybackState(MediaPlaybackState state) {
    if (state == m_playbackState) return;
    m_playbackState = state;
    playOrPause();
    if (state == MediaPlaybackState::finished) reportFinish(std::nullopt);
}

void TSAVPlayer::setIsReadyToPlay(bool ready) {
    if (ready == m_isReadyToPlay) return;
    m_isReadyToPlay = ready;
    if (!ready) return;
    m_options->readyTime = currentMediaTime();
    report([&](MediaPlayerDelegate& d) { d.readyToPlay(*this); });
}

void TSAVPlayer::playOrPause() {
    if (m_playbackState == MediaPlaybackState::playing) {
        // A requested play without playable media neither starts nor pauses the player, so a stall
        // does not turn into a pause.
        if (m_loadState == MediaLoadState::playable) {
            m_player->setPlaybackRate(m_playbackRate);
            m_player->play();
        }
    } else {
        m_player->pause();
    }
    report([&](MediaPlayerDelegate& d) { d.changeLoadState(*this); });
}

// --- what the player reports ---------------------------------------------------------------------

void TSAVPlayer::onMediaStatus(QMediaPlayer::MediaStatus status) {
    // `shutdown` clears the flag before it empties the source, so the statuses that causes are
    // ignored.
    if (!m_hasItem) return;
    switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            // Loaded means playback can start; the backend may go straight to buffering.
            if (!m_statusHandled) statusReady();
            // `statusReady` can refuse the media; then it is not ready and must not count as
            // playable.
            if (m_isReadyToPlay) setLoadState(MediaLoadState::playable);
            break;
        case QMediaPlayer::LoadingMedia:
        case QMediaPlayer::StalledMedia:
            if (m_statusHandled) setLoadState(MediaLoadState::loading);
            break;
        case QMediaPlayer::EndOfMedia:
            if (!m_options->isLoopPlay) {
                setPlaybackState(MediaPlaybackState::finished);
            } else if (m_player->playbackState() != QMediaPlayer::PlayingState) {
                // A backend that does not repeat by itself stops at the end: start it again.
                m_player->setPosition(0);
                m_player->play();
            }
            break;
        case QMediaPlayer::NoMedia:
        case QMediaPlayer::InvalidMedia:
            // Failures arrive as errors.
            break;
    }
}

// Reads the source once it is loaded: tracks, size, duration and an estimated file size.
// `m_statusHandled` is set at the top so that later buffering statuses do not repeat the work;
// `prepareToPlay` clears it for the next source.
void TSAVPlayer::statusReady() {
    m_statusHandled = true;
    m_options->findTime = currentMediaTime();
    m_mediaPlayerTracks.clear();
    for (const MediaType type : {MediaType::video, MediaType::audio, MediaType::subtitle})
        for (const std::shared_ptr<MediaPlayerTrack>& track : AVMediaPlayerTrack::tracks(m_player, type))
            m_mediaPlayerTracks.push_back(std::static_pointer_cast<AVMediaPlayerTrack>(track));
    const auto video = std::find_if(
        m_mediaPlayerTracks.begin(), m_mediaPlayerTracks.end(),
        [](const auto& track) { return track->mediaType() == MediaType::video && track->isPlayable(); });
    // Media with sound alone ends here with an error and does not become ready.
    if (video == m_mediaPlayerTracks.end() || !m_player->hasVideo()) {
        setError(TesselError(TesselErrorCode::videoTracksUnplayable));
        return;
    }
    const FormatDescription* format = (*video)->formatDescription();
    m_naturalSize = format ? QSizeF(format->width, format->height) : QSizeF();
    if (m_player->audioTracks().size() > 1) AVMediaPlayerTrack::setActiveAudioTrack(*m_player, 0);
    m_duration = m_player->duration() / 1000.0;
    double bitRates = 0;
    for (const auto& track : m_mediaPlayerTracks) bitRates += static_cast<double>(track->bitRate());
    // Bits per second times seconds, divided by 8, gives bytes: tracks of 4,000,000 and 128,000
    // bit/s over 100 s make 51,600,000. A track with a zero bit rate adds nothing.
    m_fileSize = bitRates * m_duration / 8;
    // Last, because it calls the delegate directly, which may ask for the values set above.
    setIsReadyToPlay(true);
}

std::optional<int> TSAVPlayer::bufferedPercent(double rangeEnd, double from, double forwardBufferDuration) {
    const double buffered = rangeEnd - from;
    if (!(buffered > 0)) return std::nullopt;
    // Without a forward duration any time buffered ahead is enough.
    if (!(forwardBufferDuration > 0)) return 100;
    // With the range ending at 18 s, playback at 12 s and 30 s wanted ahead, 6 * 100 / 30 gives
    // 20. The cast rounds down, so 99.9 becomes 99 and does not count as full.
    return static_cast<int>(std::min(100.0, buffered * 100 / forwardBufferDuration));
}

void TSAVPlayer::onBufferProgress(float progress) {
    if (!m_hasItem) return;
    const double current = m_player->position() / 1000.0;
    int percent = std::clamp(static_cast<int>(progress * 100), 0, 100);
    for (const QMediaTimeRange::Interval& interval : m_player->bufferedTimeRange().intervals()) {
        const double start = interval.start() / 1000.0;
        const double end = interval.end() / 1000.0;
        if (current < start || current > end) continue;
        // Only the range that holds the current time counts.
        m_playableTime = end;
        if (end <= 0) return;
        // A pending seek is measured from its target. If that lies past the range's end, nothing
        // is buffered for it and the call ends without a report.
        const double from = m_shouldSeekTo > 0 ? m_shouldSeekTo : (m_isReadyToPlay ? current : 0);
        const std::optional<int> buffered =
            bufferedPercent(end, from, m_options->preferredForwardBufferDuration());
        if (!buffered) return;
        percent = *buffered;
        break;
    }
    setBufferingProgress(percent);
    // A lower figure does not take the state back to loading here; that comes from the media
    // status.
    if (percent == 100) setLoadState(MediaLoadState::playable);
}

void TSAVPlayer::onPosition(qint64 position) {
    // With loop play the player jumps back to the start by itself: each jump is a restart.
    const qint64 last = m_lastPosition;
    m_lastPosition = position;
    if (!m_options->isLoopPlay || m_seeksInFlight > 0 || m_playbackState != MediaPlaybackState::playing)
        return;
    // Half the duration lets clips shorter than a second count as well: at 600 ms the limit is
    // 300. In a 10 s video the limit is 500, so going from 9900 to 20 is a restart and a slip of
    // 40 ms is not.
    const qint64 jump = std::min<qint64>(500, m_player->duration() / 2);
    if (last - position > jump) {
        ++m_loopCount;
        report([&](MediaPlayerDelegate& d) { d.playBack(*this, m_loopCount); });
    }
}

// --- operations ----------------------------------------------------------------------------------

void TSAVPlayer::prepareToPlay() {
    TSLog(LogLevel::info, [&] { return "prepareToPlay " + engineDescription(); });
    m_options->prepareTime = currentMediaTime();
    QPointer<TSAVPlayer> guard(this);
    runOnMainThread(this, [guard] {
        if (!guard) return;
        guard->setBufferingProgress(0);
        guard->m_options->openTime = currentMediaTime();
        // Set before `setSource`, whose status signals `onMediaStatus` would otherwise drop.
        guard->m_hasItem = true;
        guard->m_statusHandled = false;
        guard->m_lastPosition = 0;
        guard->m_player->setLoops(guard->m_options->isLoopPlay ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        guard->m_player->setSource(guard->m_url);
        guard->m_audioOutput->setVolume(guard->m_playbackVolume);
    });
}

void TSAVPlayer::shutdown() {
    TSLog(LogLevel::info, [&] { return "shutdown " + engineDescription(); });
    setIsReadyToPlay(false);
    setPlaybackState(MediaPlaybackState::stopped);
    setLoadState(MediaLoadState::idle);
    // Cleared after the state changes above have reached the delegate and before `stop` and the
    // empty source can send statuses that must not be handled.
    m_hasItem = false;
    m_player->stop();
    m_player->setSource(QUrl());
}

void TSAVPlayer::replace(const QUrl& url, std::shared_ptr<TSOptions> options) {
    TSLog(LogLevel::info, [&] { return "replaceUrl " + engineDescription(); });
    shutdown();
    // The new source is only stored here; `prepareToPlay` loads it.
    m_url = url;
    m_error.reset();
    setOptions(std::move(options));
}

void TSAVPlayer::play() {
    TSLog(LogLevel::info, [&] { return "play " + engineDescription(); });
    setPlaybackState(MediaPlaybackState::playing);
}

void TSAVPlayer::pause() {
    TSLog(LogLevel::info, [&] { return "pause " + engineDescription(); });
    setPlaybackState(MediaPlaybackState::paused);
}

void TSAVPlayer::seek(double time, std::function<void(bool)> completion) {
    const double target = std::max(0.0, time);
    m_shouldSeekTo = target;
    // This pauses the player, and nothing in this method resumes it: the state stays `seeking`
    // until a later call such as `play` changes it.
    setPlaybackState(MediaPlaybackState::seeking);
    QPointer<TSAVPlayer> guard(this);
    runOnMainThread(this, [guard] {
        if (guard) guard->setBufferingProgress(0);
    });
    // A counter, since a second seek can begin before the first is done; while it is above zero
    // `onPosition` counts no restarts.
    ++m_seeksInFlight;
    // The player seeks to the exact time whatever the options ask; it reports no end of a seek, so
    // the seek counts as done once the player took it, one event-loop turn later.
    m_player->setPosition(static_cast<qint64>(target * 1000));
    // Tied to this object: if it is destroyed first, the timer is dropped and the completion is
    // not called.
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
        --m_seeksInFlight;
        m_shouldSeekTo = 0;
        // The next `onPosition` compares with the place sought, so a jump back is not taken for a
        // loop.
        m_lastPosition = m_player->position();
        if (completion) completion(true);
    });
}

void TSAVPlayer::enterBackground() {
    if (m_playerView) m_playerView->detachVideo();
}

void TSAVPlayer::enterForeground() {
    if (m_playerView) m_playerView->attachVideo();
}

void TSAVPlayer::thumbnailImageAtCurrentTime(std::function<void(std::optional<QImage>)> completion) {
    if (!m_hasItem || !m_isReadyToPlay || !m_playerView) {
        completion(std::nullopt);
        return;
    }
    const QImage image = m_playerView->videoSink()->videoFrame().toImage();
    // A sink that holds no frame gives a null image, which is reported as none.
    completion(image.isNull() ? std::nullopt : std::optional<QImage>(image));
}

std::vector<std::shared_ptr<MediaPlayerTrack>> TSAVPlayer::tracks(MediaType mediaType) {
    if (!m_hasItem) return {};
    return AVMediaPlayerTrack::tracks(m_player, mediaType);
}

void TSAVPlayer::select(const std::shared_ptr<MediaPlayerTrack>& track) {
    // The player has one active track a type: enabling this one disables the others of its type.
    if (track) track->setIsEnabled(true);
}

}  // namespace tessel
