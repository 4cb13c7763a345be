/*
 * Drives one media item with its audio and video outputs and reports to a delegate. The item's
 * render source feeds both outputs, and its open, failure and end reports are taken to the main
 * thread, where they are dropped if another item has come in since. Playback state and load state
 * are kept apart; playOrPause() combines them to start or pause the outputs. A seek answers
 * through seekEnded(), and replace() exchanges the item under a player that lives on.
 */
#include "desktop/tessel/engine/core/ts_me_player.h"

#include "desktop/tessel/engine/convert/pixel_buffer_image.h"
#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/demux/asset_track_subtitle_info.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/item/track_selection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <cmath>

namespace tessel {

namespace {
std::string describe(const TSMEPlayer* player) {
    return "TSMEPlayer(0x" + QString::number(reinterpret_cast<quintptr>(player), 16).toStdString() + ")";
}

// The audio filter entry that plays at `rate`: one "atempo" takes 0.5 to 100, so slower rates
// chain several.
QString atempoEntry(float rate) {
    // Each step takes one factor of 0.5 out of the rate: 0.2 leaves 0.4, then 0.8, which gives
    // "atempo=0.5,atempo=0.5,atempo=0.8".
    QStringList chain;
    double left = rate;
    while (left < 0.5) {
        chain << QStringLiteral("atempo=0.5");
        left /= 0.5;
    }
    if (left != 1.0 || chain.isEmpty()) chain << QStringLiteral("atempo=") + QString::number(left);
    return chain.join(QLatin1Char(','));
}
}  // namespace

// The item receives `options` before m_options moves from it, which relies on m_playerItem being
// declared ahead of m_options. The body has to read m_options for the same reason.
TSMEPlayer::TSMEPlayer(const QUrl& url, std::shared_ptr<TSOptions> options)
    : m_playerItem(std::make_unique<MEPlayerItem>(url, options)),
      m_options(std::move(options)),
      m_audioOutput(AudioOutput::make(TSOptions::global().audioPlayerType.get())) {
    if (!m_options->videoDisable)
        m_videoOutput = VideoOutput::make(TSOptions::global().videoPlayerType.get(), m_options);
    attach(*m_playerItem);
}

// The order matters: the floating picture and the item's reports are cut off first, then the
// outputs let go of the render source they were given by raw pointer, and the item shuts down
// last.
TSMEPlayer::~TSMEPlayer() {
    dropPipController();
    m_playerItem->setDelegate(nullptr);
    if (m_videoOutput) {
        m_videoOutput->invalidate();
        m_videoOutput->setRenderSource(nullptr);
    }
    m_audioOutput->setRenderSource(nullptr);
    m_playerItem->shutdown();
}

std::unique_ptr<MediaPlayerProtocol> TSMEPlayer::make(const QUrl& url, std::shared_ptr<TSOptions> options) {
    return std::make_unique<TSMEPlayer>(url, std::move(options));
}

void TSMEPlayer::attach(MEPlayerItem& item) {
    item.setDelegate(this);
    // A new item starts at the rate the audio output already has, so the rate carries over a
    // replace().
    item.renderSource().setRate(m_audioOutput->playbackRate());
    m_audioOutput->setRenderSource(&item.renderSource());
    if (m_videoOutput) m_videoOutput->setRenderSource(&item.renderSource());
}

// The delegate is locked when the report runs, not when it is queued, so one that went meanwhile
// is skipped. On the main thread the report runs before this returns, and the delegate may call
// back into the player in the middle of the calling method.
template <typename Report>
void TSMEPlayer::report(Report&& report) {
    runOnMainThread(this, [this, report = std::forward<Report>(report)] {
        if (const std::shared_ptr<MediaPlayerDelegate> delegate = m_delegate.lock()) report(*delegate);
    });
}

// --- computed properties ---------------------------------------------------------------------

double TSMEPlayer::duration() const { return m_playerItem->duration(); }
double TSMEPlayer::fileSize() const { return m_playerItem->fileSize(); }
std::vector<Chapter> TSMEPlayer::chapters() const { return m_playerItem->chapters(); }
DynamicInfo* TSMEPlayer::dynamicInfo() { return &m_playerItem->dynamicInfo(); }

QSizeF TSMEPlayer::naturalSize() const {
    // The sphere displays fill the screen, whatever the picture.
    if (m_options->display != DisplayEnum::plane) {
        // A plain QCoreApplication has no screens; the size is then 0 × 0.
        const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        return screen ? QSizeF(screen->geometry().size()) : QSizeF(0, 0);
    }
    return m_playerItem->naturalSize();
}

double TSMEPlayer::currentPlaybackTime() const { return m_playerItem->currentPlaybackTime(); }

ContentMode TSMEPlayer::contentMode() const {
    return m_videoOutput ? m_videoOutput->contentMode() : ContentMode::center;
}

void TSMEPlayer::setContentMode(ContentMode mode) {
    if (m_videoOutput) m_videoOutput->setContentMode(mode);
}

// --- states ----------------------------------------------------------------------------------

void TSMEPlayer::setPlaybackState(MediaPlaybackState state) {
    // The exchange stores the new state and reads the old in one step, so when two threads set the
    // same state only one goes on. The state is visible at once, while the outputs may follow
    // later on the main thread.
    if (m_playbackState.exchange(state) == state) return;
    runOnMainThread(this, [this, state] {
        // Reads the states as they are now, not the captured one, so a call that arrives late
        // still applies the newest state.
        playOrPause();
        if (state == MediaPlaybackState::finished)
            report([this](MediaPlayerDelegate& delegate) { delegate.finish(*this, nullptr); });
    });
}

void TSMEPlayer::setLoadState(MediaLoadState state) {
    if (m_loadState.exchange(state) == state) return;
    runOnMainThread(this, [this] { playOrPause(); });
}

void TSMEPlayer::setBufferingProgress(int progress) {
    runOnMainThread(this, [this, progress] {
        // Already on the main thread, so the delegate is told at once, while m_bufferingProgress
        // still holds the previous value.
        report(
            [this, progress](MediaPlayerDelegate& delegate) { delegate.changeBuffering(*this, progress); });
        m_bufferingProgress = progress;
    });
}

void TSMEPlayer::playOrPause() {
    // A load that stalls pauses the outputs but leaves m_playbackState at playing, so they start
    // again by themselves once the load state is back at playable.
    const bool playing =
        m_playbackState == MediaPlaybackState::playing && m_loadState == MediaLoadState::playable;
    m_playerItem->renderSource().setPlaying(playing);
    if (playing) {
        m_audioOutput->play();
        if (m_videoOutput) m_videoOutput->play();
    } else {
        m_audioOutput->pause();
        if (m_videoOutput) m_videoOutput->pause();
    }
    report([this](MediaPlayerDelegate& delegate) { delegate.changeLoadState(*this); });
}

void TSMEPlayer::setVideoOutput(std::unique_ptr<VideoOutput> output) {
    const bool hadPip = m_pipController != nullptr;
    // The floating picture's source points at the current output, so it is emptied before that
    // output is destroyed. A null `output` leaves the player without video.
    dropPipController();
    if (m_videoOutput) {
        m_videoOutput->invalidate();
        m_videoOutput->setRenderSource(nullptr);
    }
    m_videoOutput = std::move(output);
    // A floating picture follows its output to the new one.
    if (hadPip) makePipController();
}

// --- picture in picture ----------------------------------------------------------------------

TSPictureInPictureController* TSMEPlayer::pipController() {
    // play() and pause() come through here each time; the flag keeps them from asking the factory
    // again after a first try that gave no controller.
    if (!m_pipTried) {
        m_pipTried = true;
        makePipController();
    }
    return m_pipController.get();
}

void TSMEPlayer::makePipController() {
    const PictureInPictureContentSource::Factory& factory =
        PictureInPictureContentSource::controllerFactory();
    if (!m_videoOutput || !factory) return;
    // Set before the controller and dropped together with it, so code that finds a controller can
    // use m_pipSource unchecked.
    m_pipSource = std::make_shared<PictureInPictureContentSource>(m_videoOutput.get(), this);
    m_pipController = factory(m_pipSource);
}

void TSMEPlayer::dropPipController() {
    // The controller may be held elsewhere (the floating slot): it keeps an empty source.
    if (m_pipSource) m_pipSource->clear();
    m_pipSource.reset();
    m_pipController.reset();
}

void TSMEPlayer::setPlaying(bool playing) {
    if (playing)
        play();
    else
        pause();
}

PictureInPictureTimeRange TSMEPlayer::timeRangeForPlayback() const {
    const double length = duration();
    // A duration of 0 counts as a live stream, as it does in sourceDidChange().
    if (length == 0) return {MediaTime::zero(), MediaTime::zero(), true};
    return {MediaTime{0, 1000000}, MediaTime::fromSeconds(length, 1000000), false};
}

void TSMEPlayer::skipByInterval(double seconds, std::function<void()> completion) {
    // Skipping back past the start ends at 0: from 5 s, an interval of -15 asks for -10, which
    // seek() raises to 0.
    seek(currentPlaybackTime() + seconds, [](bool) {});
    if (completion) completion();
}

// --- control ---------------------------------------------------------------------------------

void TSMEPlayer::prepareToPlay() {
    TSLog(LogLevel::info, [&] { return "prepareToPlay " + describe(this); });
    m_options->prepareTime = currentMediaTime();
    m_playerItem->prepareToPlay();
    setBufferingProgress(0);
}

void TSMEPlayer::play() {
    TSLog(LogLevel::info, [&] { return "play " + describe(this); });
    setPlaybackState(MediaPlaybackState::playing);
    if (pipController()) m_pipSource->invalidatePlaybackState();
}

void TSMEPlayer::pause() {
    TSLog(LogLevel::info, [&] { return "pause " + describe(this); });
    setPlaybackState(MediaPlaybackState::paused);
    if (pipController()) m_pipSource->invalidatePlaybackState();
}

// Holds the state at seeking, with the outputs paused, until the item answers. A seek that
// succeeds does not restore the earlier state: a later play() or pause() moves it on, for instance
// from `completion`.
void TSMEPlayer::seek(double time, std::function<void(bool)> completion) {
    double target = time > 0 ? time : 0;
    // Read before the state changes, since seekEnded() puts it back after a failed seek.
    const MediaPlaybackState before = m_playbackState;
    setPlaybackState(MediaPlaybackState::seeking);
    setBufferingProgress(0);
    // When looping, a target at or past the end wraps round: 130 s in an item of 120 s becomes 0.
    // Otherwise it goes to the item as it is.
    if (target >= m_playerItem->duration() && m_options->isLoopPlay) target = 0;
    QPointer<TSMEPlayer> guard(this);
    // Numbers the seek, so that the failure of an older one can be told from the newest and leaves
    // the state alone.
    const uint64_t request = ++m_seekRequests;
    m_playerItem->seek(target,
                       [guard, before, request, target, completion = std::move(completion)](bool finished) {
                           // `completion` is called even if the player has gone, then with false.
                           const bool landed = guard && guard->seekEnded(finished, before, request, target);
                           if (completion) completion(landed);
                       });
}

// Tells whether the seek landed, which includes a seek to 0 answered by opening the input again.
bool TSMEPlayer::seekEnded(bool finished, MediaPlaybackState before, uint64_t request, double target) {
    if (finished) {
        m_audioOutput->flush();
        return true;
    }
    // A newer seek is on its way: it decides.
    if (m_seekRequests != request || m_playbackState != MediaPlaybackState::seeking) return false;
    // HLS refuses to go back to a time before the first packet it read, which is where a stream
    // starts whose sound begins ahead of its first picture.
    if (target == 0 && reopenAtStart(before)) return true;
    // A failed seek leaves the position as it was: so is playback.
    setPlaybackState(before);
    return false;
}

// Stops playback but keeps the outputs, options and delegate, so replace() can start from here
// with a new item.
void TSMEPlayer::shutdown() {
    TSLog(LogLevel::info, [&] { return "shutdown " + describe(this); });
    setPlaybackState(MediaPlaybackState::stopped);
    setLoadState(MediaLoadState::idle);
    m_isReadyToPlay = false;
    m_loopCount = 0;
    m_playerItem->shutdown();
    // Cleared so that the next opening with the same options does not show the stamps of this one.
    for (std::atomic<double>* field :
         {&m_options->prepareTime, &m_options->dnsStartTime, &m_options->tcpStartTime,
          &m_options->tcpConnectedTime, &m_options->openTime, &m_options->findTime, &m_options->readyTime,
          &m_options->readAudioTime, &m_options->readVideoTime, &m_options->decodeAudioTime,
          &m_options->decodeVideoTime})
        *field = 0;
    // Without this flush the output may keep its last picture, the case replace() notes in
    // m_replacedPicture.
    if (TSOptions::global().isClearVideoWhereReplace && m_videoOutput) m_videoOutput->flush();
}

// Exchanges the item while the player and, where it can, the outputs stay. The old item is
// silenced and detached before it is set aside; the new one is attached near the end, when the
// video output and options it needs are settled.
void TSMEPlayer::replace(const QUrl& url, std::shared_ptr<TSOptions> options) {
    TSLog(LogLevel::info, [&] { return "replaceUrl " + redactedUrl(url); });
    shutdown();
    m_playerItem->setDelegate(nullptr);
    // The outputs let go of the old item before it goes.
    m_audioOutput->setRenderSource(nullptr);
    if (m_videoOutput) m_videoOutput->setRenderSource(nullptr);
    // What the old item left on the screen, unless cleared: the new one's first picture replaces it.
    const std::shared_ptr<PixelBufferProtocol> left = m_videoOutput ? m_videoOutput->pixelBuffer() : nullptr;
    // Kept to compare addresses in sourceDidChange(); it does not hold the picture alive.
    m_replacedPicture = left.get();
    // The old item's threads end and its input closes on the next turn of the event loop, while the
    // new item opens: the switch does not wait for them. It reports nothing more (its delegate is
    // cleared), so whatever it reported is already on its way.
    m_retiredItem = std::move(m_playerItem);
    // A second replace() before that turn destroys the item set aside earlier at once, by the
    // assignment above; the first queued reset then takes the newer one and the second finds
    // nothing.
    runLaterOnMainThread([guard = QPointer<TSMEPlayer>(this)] {
        if (guard) guard->m_retiredItem.reset();
    });
    m_playerItem = std::make_unique<MEPlayerItem>(url, options);
    // From here on, reports the old item has queued no longer match the number they captured and
    // are dropped.
    ++m_replacedItems;
    if (options->videoDisable)
        setVideoOutput(nullptr);
    else if (!m_videoOutput)
        m_videoOutput = VideoOutput::make(TSOptions::global().videoPlayerType.get(), options);
    m_options = std::move(options);
    m_audioOutput->flush();
    attach(*m_playerItem);
    // An output that was kept still has the old options.
    if (m_videoOutput) m_videoOutput->setOptions(m_options);
}

// Replaces the item with a fresh one for the same URL when the input will not go back to its
// start. False means nothing was changed; true means the new item is opening, and plays if
// `before` was playing.
bool TSMEPlayer::reopenAtStart(MediaPlaybackState before) {
    // Only an open item that read on after the refusal: not one that failed, closed or never opened.
    const MESourceState state = m_playerItem->state();
    // shutdown() clears m_isReadyToPlay, so a reopened item cannot be opened once more before it
    // has reported itself open.
    if (!m_isReadyToPlay || (state != MESourceState::reading && state != MESourceState::paused &&
                             state != MESourceState::finished))
        return false;
    TSLog(LogLevel::info,
          [] { return std::string("the input refused a seek to its start: it opens again"); });
    const QUrl url = m_playerItem->url();
    // Otherwise the new item could begin at a start time set earlier instead of at 0.
    m_options->startPlayTime = 0;
    replace(url, m_options);
    prepareToPlay();
    if (before == MediaPlaybackState::playing) play();
    return true;
}

void TSMEPlayer::setPlaybackRate(float rate) {
    m_playbackRate = rate;
    if (m_audioOutput->playbackRate() == rate) return;
    m_audioOutput->setPlaybackRate(rate);
    // The output may settle on another rate than the one asked for, so the render source and the
    // filter follow what it reports.
    const float applied = m_audioOutput->playbackRate();
    m_playerItem->renderSource().setRate(applied);
    m_options->audioFilters.with([&](QStringList& filters) {
        // Takes out the entry of an earlier rate, a chain included since it begins the same way,
        // so entries do not pile up. A rate of 1 needs none.
        filters.removeIf([](const QString& filter) { return filter.startsWith(QLatin1String("atempo=")); });
        if (applied != 1.0f) filters << atempoEntry(applied);
    });
}

void TSMEPlayer::thumbnailImageAtCurrentTime(std::function<void(std::optional<QImage>)> completion) {
    const std::shared_ptr<PixelBufferProtocol> picture =
        m_videoOutput ? m_videoOutput->pixelBuffer() : nullptr;
    // Runs before this method returns, with no image when there is no video output or picture.
    completion(picture ? toImage(*picture) : std::nullopt);
}

std::vector<std::shared_ptr<FFmpegAssetTrack>> TSMEPlayer::assetTracks(MediaType mediaType) const {
    std::vector<std::shared_ptr<FFmpegAssetTrack>> list;
    for (const std::shared_ptr<FFmpegAssetTrack>& track : m_playerItem->assetTracks()) {
        // A request for subtitles also collects the closed captions attached to tracks of other
        // types.
        if (track->mediaType() == mediaType)
            list.push_back(track);
        else if (mediaType == MediaType::subtitle && track->closedCaptionsTrack)
            list.push_back(track->closedCaptionsTrack);
    }
    return list;
}

std::vector<std::shared_ptr<MediaPlayerTrack>> TSMEPlayer::tracks(MediaType mediaType) {
    const auto found = assetTracks(mediaType);
    // Converts each pointer to the base type; the tracks themselves are shared, not copied.
    return {found.begin(), found.end()};
}

std::vector<SubtitleInfoPtr> TSMEPlayer::infos() const {
    std::vector<SubtitleInfoPtr> infos;
    for (const auto& track : assetTracks(MediaType::subtitle))
        infos.push_back(std::make_shared<AssetTrackSubtitleInfo>(track));
    // The info objects are new on each call, so they cannot be matched by address between calls.
    return infos;
}

void TSMEPlayer::select(const std::shared_ptr<MediaPlayerTrack>& track) {
    if (selectTrack(*m_playerItem, track)) m_audioOutput->flush();
}

void TSMEPlayer::startRecord(const QUrl& url) { m_playerItem->startRecord(url); }

void TSMEPlayer::stoptRecord() { m_playerItem->stopRecord(); }

// --- item reports ----------------------------------------------------------------------------

void TSMEPlayer::onMainThreadForThisItem(std::function<void()> work) {
    // The item number is captured on the calling thread and compared on the main thread: a failure
    // queued under number 3 is dropped if replace() has made it 4 by then.
    runOnMainThread(this, [this, item = m_replacedItems.load(), work = std::move(work)] {
        if (item == m_replacedItems.load()) work();
    });
}

void TSMEPlayer::sourceDidOpened() {
    m_isReadyToPlay = true;
    m_options->readyTime = currentMediaTime();
    std::optional<AudioFormat> format;
    // The first enabled audio track with a descriptor decides the format; without one, the audio
    // output is not prepared.
    for (const std::shared_ptr<FFmpegAssetTrack>& track : m_playerItem->assetTracks()) {
        if (track->mediaType() == MediaType::audio && track->isEnabled() && track->audioDescriptor()) {
            format = track->audioDescriptor()->audioFormat();
            break;
        }
    }
    const bool hasVideo = m_playerItem->videoTrack() != nullptr;
    onMainThreadForThisItem([this, format, hasVideo] {
        if (!hasVideo) setVideoOutput(nullptr);
        if (format) {
            TSLog(LogLevel::info,
                  [] { return std::string("[audio] audio type: AudioEnginePlayer prepare audioFormat )"); });
            m_audioOutput->prepare(*format);
        }
        // Comes last, since the delegate runs at once here and may call play(): the outputs are
        // settled by then.
        report([this](MediaPlayerDelegate& delegate) { delegate.readyToPlay(*this); });
    });
}

void TSMEPlayer::sourceDidFailed(const std::optional<TesselError>& error) {
    onMainThreadForThisItem([this, error] {
        report([this, error](MediaPlayerDelegate& delegate) {
            // The error lives in the captured copy, so the delegate may use the pointer only
            // during the call.
            delegate.finish(*this, error ? &*error : nullptr);
        });
    });
}

void TSMEPlayer::sourceDidFinished() {
    onMainThreadForThisItem([this] {
        if (m_options->isLoopPlay) {
            ++m_loopCount;
            report([this, count = m_loopCount](MediaPlayerDelegate& delegate) {
                delegate.playBack(*this, count);
            });
            // After a reopening the new item is started by reopenAtStart(), so the outputs are
            // left alone here.
            if (m_playerItem->rewindRefused() && reopenAtStart(MediaPlaybackState::playing)) return;
            // Looping round changes no state and so does not trigger playOrPause(); the outputs
            // are started directly.
            m_audioOutput->play();
            if (m_videoOutput) m_videoOutput->play();
        } else {
            setPlaybackState(MediaPlaybackState::finished);
        }
    });
}

void TSMEPlayer::sourceDidChange(const LoadingState& loadingState) {
    // At 12 s with 5 s loaded this gives 17 s; once the file is read to its end, the whole
    // duration.
    m_playableTime = loadingState.isEndOfFile ? duration() : currentPlaybackTime() + loadingState.loadedTime;
    if (m_loadState != MediaLoadState::playable) {
        // A paused open shows its first picture, also in place of one a replaced item left.
        const std::shared_ptr<PixelBufferProtocol> shown =
            m_videoOutput ? m_videoOutput->pixelBuffer() : nullptr;
        if (loadingState.isFirst && m_videoOutput && (!shown || shown.get() == m_replacedPicture))
            m_videoOutput->readNextFrame();
        // Stays 100 for a playable item or an infinite progress. NaN gives 0, and a finite value
        // loses its fraction and is capped: 42.9 gives 42 and 250 gives 100.
        int progress = 100;
        if (loadingState.isPlayable) {
            setLoadState(MediaLoadState::playable);
        } else if (std::isnan(loadingState.progress)) {
            progress = 0;
        } else if (std::isfinite(loadingState.progress)) {
            progress = static_cast<int>(std::min(std::trunc(loadingState.progress), 100.0));
        }
        if (m_playbackState == MediaPlaybackState::playing) setBufferingProgress(progress);
    } else if (!loadingState.isEndOfFile && loadingState.frameCount == 0 && loadingState.packetCount == 0 &&
               m_options->preferredForwardBufferDuration() != 0) {
        // Frames and packets ran out before the end: the outputs pause until the item is playable
        // again. With a forward buffer duration of 0 the load state stays playable instead.
        setLoadState(MediaLoadState::loading);
        if (m_playbackState == MediaPlaybackState::playing) setBufferingProgress(0);
    }
    if (duration() == 0 && m_playbackState == MediaPlaybackState::playing &&
        m_loadState == MediaLoadState::playable) {
        // For a live stream the options may propose a rate from the buffer's state; none leaves
        // the rate as it is.
        if (const std::optional<float> rate = m_options->liveAdaptivePlaybackRate(loadingState))
            setPlaybackRate(*rate);
    }
}

void TSMEPlayer::sourceDidChange(int64_t oldBitRate, int64_t newBitrate) {
    TSLog(LogLevel::info, [&] {
        return "oldBitRate " + std::to_string(oldBitRate) + " change to newBitrate " +
               std::to_string(newBitrate);
    });
}

}  // namespace tessel
