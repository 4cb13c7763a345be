/*
 * Drives one media engine for one URL at a time, turning commands, engine reports and a 0.1 s
 * timer into a single state that the delegate hears of. Opening runs from `prepareToPlay()` to the
 * engine's ready report, which seeks or plays if `m_isAutoPlay` is set; that flag links a command
 * given early to the report that comes later. `stop()` shuts the engine down, and the next prepare
 * gives it a fresh item first. The layer also fills the now-playing info and answers media
 * commands. Deferred work holds a guarded pointer and does nothing once the layer is gone.
 */
#include "desktop/tessel/views/tessel_layer.h"

#include "desktop/tessel/engine/core/display_enum.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/picture_in_picture.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/idle_timer.h"
#include "desktop/tessel/views/mpris_service.h"
#include "desktop/tessel/views/now_playing_center.h"
#include "desktop/tessel/views/tessel_layer_delegate.h"
#include "desktop/tessel/views/ts_picture_in_picture_controller.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace tessel {

namespace {
// Used for every display other than the plane, and in place of a type that cannot be made.
constexpr const char* kDemuxingPlayerType = "Tessel.TSMEPlayer";

// "TSMEPlayer" and "Tessel.TSMEPlayer" name one class: the module prefix is left out to compare.
std::string canonicalPlayerType(const std::string& type) {
    constexpr std::string_view prefix = "Tessel.";
    return type.starts_with(prefix) ? type.substr(prefix.size()) : type;
}

// What the player does and goes through (the user's actions, its states, the load times): info,
// not warnings.
void logLayer(const std::string& message) {
    TSLog(LogLevel::info, [&] { return redactUrls(message); });
}

}  // namespace

TesselLayer::TesselLayer(const QUrl& url, bool isAutoPlay, std::shared_ptr<TSOptions> options,
                         TesselLayerDelegate* delegate, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_url(url) {
    m_delegate.set(delegate);
    // The empty deleter keeps the handle from deleting the layer, which it only lends to the
    // engine as its delegate.
    m_delegateHandle = std::shared_ptr<MediaPlayerDelegate>(static_cast<MediaPlayerDelegate*>(this),
                                                            [](MediaPlayerDelegate*) {});
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_player = makePlayer(wantedPlayerType(*m_options), m_url, m_playerType);
    m_isAutoPlay = isAutoPlay;
    m_player->setPlaybackRate(m_options->startPlayRate);
    if (m_options->registerRemoteControll) registerRemoteControllEvent();
    m_player->setDelegate(m_delegateHandle);
    m_player->setContentMode(ContentMode::fit);
    // Comes last because it needs the engine with its delegate set, and because it changes the
    // state: on the main thread the layer's delegate is called before this constructor returns.
    if (m_isAutoPlay) prepareToPlay();
}

TesselLayer::~TesselLayer() {
    // Engine reports still queued find no controller.
    m_delegateHandle.reset();
    m_timer.stop();
    // The engine empties its floating picture's content source as it goes, right after this.
    NowPlayingCenter::shared().setNowPlayingInfo(std::nullopt);
    // Only this layer's handlers go, so a command falls back to the layer that registered before
    // it, if one is still there.
    RemoteCommandCenter::shared().removeHandlers(this);
    // Called directly and not through `setIdleTimerDisabled()`, whose guarded task would do
    // nothing if it ran after the layer is gone.
    IdleTimer::shared().setIsIdleTimerDisabled(this, false);
    m_options->playerLayerDeinit();
}

// The display mode comes from the options of this item, but the type for the plane comes from the
// process-wide settings.
std::string TesselLayer::wantedPlayerType(const TSOptions& options) {
    if (options.display != DisplayEnum::plane) return kDemuxingPlayerType;
    return TSOptions::global().firstPlayerType.get();
}

// `made` receives the type that was really built, which can differ from the one asked for. It ends
// up in `m_playerType`, so later comparisons are made against the engine in use.
std::unique_ptr<MediaPlayerProtocol> TesselLayer::makePlayer(const std::string& type, const QUrl& url,
                                                             std::string& made) {
    if (std::unique_ptr<MediaPlayerProtocol> player = MediaPlayerProtocol::make(type, url, m_options)) {
        made = type;
        return player;
    }
    // An engine type that is not built in here: the demuxing engine plays instead.
    TSLog(LogLevel::warning,
          [&] { return "player type " + type + " is not registered, using " + kDemuxingPlayerType; });
    made = kDemuxingPlayerType;
    return MediaPlayerProtocol::make(kDemuxingPlayerType, url, m_options);
}

TesselLayerDelegate* TesselLayer::delegate() const { return m_delegate.get(); }

void TesselLayer::setDelegate(TesselLayerDelegate* delegate) { m_delegate.set(delegate); }

// --- state ---------------------------------------------------------------------------------------

void TesselLayer::setState(TesselState state) {
    // Setting the same state again is silent, so callers need not check before they set it and the
    // delegate hears of changes only.
    if (state == m_state) return;
    if (isMainThread()) {
        // The delegate hears of the new state while `state` still reads the old one.
        notifyState(state);
        m_state = state;
        return;
    }
    // Off the main thread the order is reversed: the value changes at once and only the report is
    // handed over, so the delegate then reads the new state or an even later one.
    m_state = state;
    QPointer<TesselLayer> guard(this);
    runOnMainThread([guard, state] {
        if (guard) guard->notifyState(state);
    });
}

void TesselLayer::notifyState(TesselState state) {
    logLayer("playerStateDidChange - " + description(state));
    if (TesselLayerDelegate* target = delegate()) target->player(*this, state);
}

// --- engine and URL ------------------------------------------------------------------------------

void TesselLayer::setPlayer(std::unique_ptr<MediaPlayerProtocol> player, std::string type) {
    // Kept alive to the end of the swap, since its view's place, its rate and its volume are still
    // to be read.
    std::unique_ptr<MediaPlayerProtocol> previous = std::move(m_player);
    m_player = std::move(player);
    m_playerType = std::move(type);
    // A new engine already holds its item, so `prepareToPlay()` must not replace it first.
    m_engineShutDown = false;
    std::ostringstream text;
    text << "player is " << m_playerType << " (0x" << std::hex << reinterpret_cast<quintptr>(m_player.get())
         << ")";
    logLayer(text.str());
    setState(TesselState::initialized);
    // The new engine's view takes the old one's place.
    QWidget* oldView = previous ? previous->view() : nullptr;
    QWidget* newView = m_player->view();
    // The view is placed only where the old one had a parent; otherwise the new view is left for
    // its host to place.
    if (oldView && newView && oldView->parentWidget()) {
        QWidget* superview = oldView->parentWidget();
        newView->setParent(superview);
        newView->setGeometry(oldView->geometry());
        // Directly under the old view, the new one inherits its depth among the siblings, so
        // widgets that lay above the picture still do once the old view is taken out.
        newView->stackUnder(oldView);
        if (QLayout* layout = superview->layout()) layout->replaceWidget(oldView, newView);
        newView->show();
    }
    if (oldView) oldView->setParent(nullptr);
    if (previous) {
        // Carries the user's rate and volume over when `finish()` changes engines in the middle of
        // an item. After a `stop()` both were already set back to 1.
        m_player->setPlaybackRate(previous->playbackRate());
        m_player->setPlaybackVolume(previous->playbackVolume());
    }
    m_player->setDelegate(m_delegateHandle);
    m_player->setContentMode(ContentMode::fit);
    // The old engine goes only now: the new one took its view's place first.
    previous.reset();
    // Prepares only with autoplay on; `reopen()` turns it off beforehand because it prepares by
    // itself.
    if (m_isAutoPlay) prepareToPlay();
}

bool TesselLayer::isPlayerType(const std::string& type) const {
    return canonicalPlayerType(type) == canonicalPlayerType(m_playerType);
}

void TesselLayer::usePlayer(const std::string& type) {
    std::string made;
    std::unique_ptr<MediaPlayerProtocol> player = makePlayer(type, m_url, made);
    setPlayer(std::move(player), std::move(made));
}

// There are three outcomes. If the options now want another engine type, the old engine is stopped
// and a new one built for the URL. If type and URL are both unchanged, nothing is loaded again and
// playback just resumes when autoplay is on. Otherwise the engine is kept, stopped and given the
// new item.
void TesselLayer::setUrl(const QUrl& url) {
    const QUrl previous = m_url;
    // Set before the engine is chosen, because `usePlayer()` builds the new one from `m_url`.
    m_url = url;
    const std::string wanted = wantedPlayerType(*m_options);
    if (!isPlayerType(wanted)) {
        stop();
        usePlayer(wanted);
        return;
    }
    if (url == previous) {
        if (m_isAutoPlay) play();
        return;
    }
    stop();
    m_player->replace(m_url, m_options);
    // The engine has just received its fresh item; with the flag still set, `prepareToPlay()`
    // would replace it a second time.
    m_engineShutDown = false;
    if (m_isAutoPlay) prepareToPlay();
}

void TesselLayer::set(const QUrl& url, std::shared_ptr<TSOptions> options) {
    // Stored before `setUrl()` runs, which reads them to choose the engine type and passes them on
    // to the engine.
    m_options = std::move(options);
    // Kept alive until it runs, as the URL must be set even when the caller lets go at once.
    QPointer<TesselLayer> guard(this);
    runOnMainThread([guard, url] {
        if (guard) guard->setUrl(url);
    });
}

void TesselLayer::set(const QList<QUrl>& urls, std::shared_ptr<TSOptions> options) {
    m_options = std::move(options);
    m_urls = urls;
    // An empty list clears the queue and takes the new options, but leaves the current URL and its
    // engine as they are.
    if (urls.isEmpty()) return;
    QPointer<TesselLayer> guard(this);
    const QUrl first = urls.first();
    runOnMainThread([guard, first] {
        if (guard) guard->setUrl(first);
    });
}

void TesselLayer::reopen(const QUrl& url, std::shared_ptr<TSOptions> options) {
    m_timer.stop();
    stop();
    m_options = std::move(options);
    m_url = url;
    m_urls.clear();
    // Turned off before `usePlayer()`, which would otherwise prepare the new engine, and the call
    // at the end would then open it twice. It also means that the reopened item waits at ready
    // until `play()` is called.
    m_isAutoPlay = false;
    if (const std::string wanted = wantedPlayerType(*m_options); !isPlayerType(wanted)) usePlayer(wanted);
    // The stopped engine gets a fresh item for the new link.
    prepareToPlay();
}

void TesselLayer::nextPlayer() {
    if (m_urls.size() < 2) return;
    // The place in the queue is not stored but looked up from the current URL. With three URLs,
    // index 0 moves to 1, while index 2 or a URL outside the list (-1) does nothing.
    const qsizetype index = m_urls.indexOf(m_url);
    if (index < 0 || index + 1 >= m_urls.size()) return;
    // Turned on so that the next item starts even if the current one was paused.
    m_isAutoPlay = true;
    setUrl(m_urls[index + 1]);
}

void TesselLayer::previousPlayer() {
    if (m_urls.size() < 2) return;
    const qsizetype index = m_urls.indexOf(m_url);
    // Covers both the first item and a URL that is not in the list.
    if (index <= 0) return;
    m_isAutoPlay = true;
    setUrl(m_urls[index - 1]);
}

// --- commands ------------------------------------------------------------------------------------

void TesselLayer::prepareToPlay() {
    // A shut-down engine cannot open again: after `stop()` it gets a fresh item for the same URL.
    if (m_engineShutDown) {
        m_engineShutDown = false;
        m_player->replace(m_url, m_options);
    }
    // Starts the load clock that `changeLoadState()` reads at the first playable report; a count
    // of 0 marks that report as the first load.
    m_startTime = currentMediaTime();
    m_bufferedCount = 0;
    // The engine opens on its own threads while the delegate hears of it (a view may make its
    // picture's GL context then, which takes a while).
    m_player->prepareToPlay();
    setState(TesselState::preparing);
}

void TesselLayer::setIdleTimerDisabled(bool disabled) {
    QPointer<TesselLayer> guard(this);
    runOnMainThread([guard, disabled] {
        if (guard) IdleTimer::shared().setIsIdleTimerDisabled(guard.data(), disabled);
    });
}

// Can be called at any time. If the engine is not ready yet, this records the wish in
// `m_isAutoPlay` and shows buffering, and `readyToPlay()` calls it again to start for real.
void TesselLayer::play() {
    setIdleTimerDisabled(true);
    m_isAutoPlay = true;
    // After an error or a stop there is nothing open to play, so the engine is opened again.
    if (m_state == TesselState::error || m_state == TesselState::initialized) prepareToPlay();
    if (m_player->isReadyToPlay()) {
        // At the end of the item it rewinds first, and plays only once the seek has finished; an
        // interrupted seek starts nothing.
        if (m_state == TesselState::playedToTheEnd) {
            QPointer<TesselLayer> guard(this);
            m_player->seek(0, [guard](bool finished) {
                if (finished && guard) guard->m_player->play();
            });
        } else {
            m_player->play();
        }
        startTimer();
    }
    // Without playable data yet the state is buffering, and `tick()` or `changeLoadState()` moves
    // it on later.
    setState(m_player->loadState() == MediaLoadState::playable ? TesselState::bufferFinished
                                                               : TesselState::buffering);
    logLayer(" bufferFinished 3");
    NowPlayingCenter::shared().setPlaybackState(NowPlayingPlaybackState::playing);
    if (const std::shared_ptr<TSPictureInPictureController> floating =
            TSPictureInPictureController::pipController())
        if (TesselLayer* recorded = floating->view()) recorded->player().setIsMuted(true);
}

void TesselLayer::pause() {
    // Cleared so that a pause given while the item still loads holds: the ready report then starts
    // nothing.
    m_isAutoPlay = false;
    m_player->pause();
    m_timer.stop();
    setState(TesselState::paused);
    NowPlayingCenter::shared().setPlaybackState(NowPlayingPlaybackState::paused);
    setIdleTimerDisabled(false);
}

// Leaves `m_isAutoPlay` alone, which lets `setUrl()` stop the old item and still start the new
// one.
void TesselLayer::stop() {
    logLayer("stop Player");
    setState(TesselState::initialized);
    m_player->shutdown();
    // Tells the next `prepareToPlay()` to give the engine a fresh item for the current URL before
    // opening it.
    m_engineShutDown = true;
    m_bufferedCount = 0;
    // A seek that was waiting for the old item must not be applied to the next one.
    m_shouldSeekTo = 0;
    m_player->setPlaybackRate(1.0f);
    m_player->setPlaybackVolume(1.0f);
    NowPlayingCenter::shared().setNowPlayingInfo(std::nullopt);
    setIdleTimerDisabled(false);
}

void TesselLayer::seek(double time, bool autoPlay, std::function<void(bool)> completion) {
    // NaN and infinity are turned away here, before they can reach the engine or be remembered as
    // a pending position.
    if (!std::isfinite(time)) {
        if (completion) completion(false);
        return;
    }
    if (m_player->isReadyToPlay() && m_player->seekable()) {
        QPointer<TesselLayer> guard(this);
        // If the layer is gone when the seek ends, the caller's completion is not called either.
        // Playback is started only after a finished seek with `autoPlay`; without it, the seek
        // leaves playing or paused as it was.
        m_player->seek(time, [guard, autoPlay, completion = std::move(completion)](bool finished) {
            if (!guard) return;
            if (finished && autoPlay) guard->play();
            if (completion) completion(finished);
        });
        return;
    }
    // Too early to seek, so the position is remembered: `seek(90, true)` while the item loads
    // stores 90, and `readyToPlay()` seeks there before it plays. The completion hears false at
    // once, since nothing has moved yet.
    m_isAutoPlay = autoPlay;
    m_shouldSeekTo = time;
    if (completion) completion(false);
}

void TesselLayer::seek(double time) {
    seek(time, m_options->isSeekedAutoPlay, [](bool) {});
}

// --- progress timer ------------------------------------------------------------------------------

void TesselLayer::startTimer() {
    m_timer.start();
    // The first tick comes at once (on the next turn of the event loop), then every 0.1 s.
    QPointer<TesselLayer> guard(this);
    // The check for an active timer drops this first tick when a pause came before the event loop
    // turned.
    QTimer::singleShot(0, this, [guard] {
        if (guard && guard->m_timer.isActive()) guard->tick();
    });
}

void TesselLayer::tick() {
    // The timer is not stopped by `stop()` or by a change of URL, so ticks can fall while nothing
    // is open; they pass without effect until the engine is ready.
    if (!m_player->isReadyToPlay()) return;
    if (TesselLayerDelegate* target = delegate())
        target->player(*this, m_player->currentPlaybackTime(), m_player->duration());
    // A second way out of buffering beside `changeLoadState()`: a state that `play()` left at
    // buffering is corrected at the next tick once the engine plays and has data.
    if (m_player->playbackState() == MediaPlaybackState::playing &&
        m_player->loadState() == MediaLoadState::playable && m_state == TesselState::buffering) {
        logLayer(" bufferFinished 1");
        setState(TesselState::bufferFinished);
    }
    if (m_player->isPlaying()) {
        NowPlayingCenter& center = NowPlayingCenter::shared();
        // Only existing info is updated. After `stop()` has cleared it, a tick does not bring it
        // back with nothing but an elapsed time.
        if (std::optional<QVariantMap> info = center.nowPlayingInfo()) {
            info->insert(NowPlayingCenter::elapsedPlaybackTimeKey, m_player->currentPlaybackTime());
            center.setNowPlayingInfo(std::move(info));
        }
    }
}

// --- engine reports ------------------------------------------------------------------------------

void TesselLayer::readyToPlay(MediaPlayerProtocol&) {
    setState(TesselState::readyToPlay);
    // The host window is left alone: the player is embedded in the app's main window.
    updateNowPlayingInfo();
    // Without autoplay the item stays at ready until `play()` is called.
    if (!m_isAutoPlay) return;
    if (m_shouldSeekTo > 0) {
        QPointer<TesselLayer> guard(this);
        // The seek itself calls `play()` when it finishes. The remembered position is cleared
        // afterwards, so a later ready report does not jump there again.
        seek(m_shouldSeekTo, true, [guard](bool) {
            if (guard) guard->m_shouldSeekTo = 0;
        });
    } else {
        play();
    }
}

void TesselLayer::changeLoadState(MediaPlayerProtocol&) {
    // Load changes during a seek are neither timed as a rebuffer nor shown as a change of state.
    if (m_player->playbackState() == MediaPlaybackState::seeking) return;
    // A start time of 0 means no load is being timed. Prepared at 100.0 and playable at 101.5, the
    // delegate hears count 0 and 1.5 s; the count then becomes 1 and the clock 0, so further
    // playable reports are not counted.
    if (m_player->loadState() == MediaLoadState::playable && m_startTime > 0) {
        const double loadTime = currentMediaTime() - m_startTime;
        if (TesselLayerDelegate* target = delegate()) target->player(*this, m_bufferedCount, loadTime);
        if (m_bufferedCount == 0) {
            const TSOptions& o = *m_options;
            std::ostringstream table;
            table << "[\"firstTime\": " << loadTime;
            // Each value is the time since the step before it. The name lookup and connection
            // steps are listed only if a TCP connection was recorded; otherwise the opening is
            // measured from the prepare call.
            if (o.tcpConnectedTime > 0) {
                table << ", \"initTime\": " << o.dnsStartTime - m_startTime
                      << ", \"dnsTime\": " << o.tcpStartTime - o.dnsStartTime
                      << ", \"tcpTime\": " << o.tcpConnectedTime - o.tcpStartTime
                      << ", \"openTime\": " << o.openTime - o.tcpConnectedTime;
            } else {
                table << ", \"openTime\": " << o.openTime - m_startTime;
            }
            table << ", \"findTime\": " << o.findTime - o.openTime
                  << ", \"readyTime\": " << o.readyTime - o.findTime
                  << ", \"readVideoTime\": " << o.readVideoTime - o.readyTime
                  << ", \"readAudioTime\": " << o.readAudioTime - o.readyTime
                  << ", \"decodeVideoTime\": " << o.decodeVideoTime - o.readVideoTime
                  << ", \"decodeAudioTime\": " << o.decodeAudioTime - o.readAudioTime << "]";
            logLayer(table.str());
        }
        ++m_bufferedCount;
        m_startTime = 0;
    }
    // The clock restarts only on the step from bufferFinished to buffering, so repeated reports
    // without data keep the first moment, and a first load keeps the time set by
    // `prepareToPlay()`.
    if (isPlaying(m_state)) {
        if (m_player->loadState() == MediaLoadState::playable) {
            logLayer(" bufferFinished 2");
            setState(TesselState::bufferFinished);
        } else {
            // A rebuffer during playback is timed.
            if (m_state == TesselState::bufferFinished) m_startTime = currentMediaTime();
            setState(TesselState::buffering);
        }
    }
}

void TesselLayer::changeBuffering(MediaPlayerProtocol&, int progress) {
    m_bufferingProgress = progress;
    Q_EMIT bufferingProgressChanged(progress);
}

void TesselLayer::playBack(MediaPlayerProtocol&, int loopCount) {
    m_loopCount = loopCount;
    Q_EMIT loopCountChanged(loopCount);
}

void TesselLayer::finish(MediaPlayerProtocol&, const TesselError* error) {
    if (error) {
        const std::optional<std::string> second = TSOptions::global().secondPlayerType.get();
        // One more engine is tried before the error is shown: the delegate gets no error, and the
        // new engine opens the same URL if autoplay is on. When the engine in use already is the
        // second type, the error goes through.
        if (second && !isPlayerType(*second)) {
            usePlayer(*second);
            return;
        }
        setState(TesselState::error);
        TSLog(LogLevel::warning, [&] { return redactUrls(error->localizedDescription()); });
    } else {
        // The last tick may have come shortly before the end, so a final report with the position
        // equal to the duration completes the progress, 100 of 100 s for example.
        if (TesselLayerDelegate* target = delegate())
            target->player(*this, m_player->duration(), m_player->duration());
        setState(TesselState::playedToTheEnd);
    }
    m_timer.stop();
    // Stalls after a replay of this item are then not taken for a first load; `stop()` and
    // `prepareToPlay()` set the count back to 0.
    m_bufferedCount = 1;
    if (TesselLayerDelegate* target = delegate()) target->player(*this, error);
    // Must stay last: it stops this item and starts the next, and the steps above would otherwise
    // act on the new one.
    if (!error) nextPlayer();
}

// --- now playing and media keys ------------------------------------------------------------------

void TesselLayer::updateNowPlayingInfo() {
    NowPlayingCenter& center = NowPlayingCenter::shared();
    // Builds on the info already there, so entries set by others survive; a title or artist
    // already present wins over the container's tags.
    QVariantMap info = center.nowPlayingInfo().value_or(QVariantMap());
    info.insert(NowPlayingCenter::playbackDurationKey, m_player->duration());
    const DynamicInfo* dynamic = m_player->dynamicInfo();
    const DynamicInfo::Metadata metadata = dynamic ? dynamic->metadata() : DynamicInfo::Metadata();
    const std::pair<const QString*, const char*> fromMetadata[] = {
        {&NowPlayingCenter::titleKey, "title"},
        {&NowPlayingCenter::artistKey, "artist"},
    };
    for (const auto& [key, entry] : fromMetadata) {
        if (info.contains(*key)) continue;
        // Container tags keep their own spelling ("ARTIST" in Matroska); FFmpeg's own lookups
        // ignore case, and so does this one.
        const auto found = std::find_if(metadata.begin(), metadata.end(), [entry = entry](const auto& item) {
            return QString::fromStdString(item.first).compare(QLatin1String(entry), Qt::CaseInsensitive) == 0;
        });
        if (found != metadata.end()) info.insert(*key, QString::fromStdString(found->second));
    }
    QVariantList groups;
    QVariantList current;
    for (const std::shared_ptr<MediaPlayerTrack>& track : m_player->tracks(MediaType::audio)) {
        const std::optional<QString> language = track->language();
        // A track without a language tag cannot be offered as a language option and is left out.
        if (!language || language->isEmpty()) continue;
        const QString name = QString::fromStdString(track->name());
        const QVariantMap option{{"type", QStringLiteral("audible")},
                                 {"languageTag", *language},
                                 {"displayName", name},
                                 {"identifier", name}};
        // Each track forms a group of its own, while the enabled ones are also listed as current.
        groups.push_back(QVariantList{option});
        if (track->isEnabled()) current.push_back(option);
    }
    if (!groups.isEmpty())
        RemoteCommandCenter::shared().setEnabled(RemoteCommand::enableLanguageOption, true);
    info.insert(NowPlayingCenter::availableLanguageOptionsKey, groups);
    info.insert(NowPlayingCenter::currentLanguageOptionsKey, current);
    center.setNowPlayingInfo(std::move(info));
}

void TesselLayer::registerRemoteControllEvent() {
    RemoteCommandCenter& center = RemoteCommandCenter::shared();
    QPointer<TesselLayer> guard(this);
    using Status = RemoteCommandHandlerStatus;
    auto add = [&](RemoteCommand command,
                   std::function<Status(TesselLayer&, const RemoteCommandEvent&)> body) {
        // The table belongs to the process and not to the layer, so each handler checks the guard
        // and answers commandFailed without a layer.
        center.addHandler(command, this, [guard, body = std::move(body)](const RemoteCommandEvent& event) {
            return guard ? body(*guard, event) : Status::commandFailed;
        });
    };
    // Turns a method without arguments into a handler body. It answers success whatever the method
    // did, for example when there is no next item to go to.
    auto simple = [](void (TesselLayer::*operation)()) {
        return [operation](TesselLayer& layer, const RemoteCommandEvent&) {
            (layer.*operation)();
            return Status::success;
        };
    };
    add(RemoteCommand::play, simple(&TesselLayer::play));
    add(RemoteCommand::pause, simple(&TesselLayer::pause));
    add(RemoteCommand::togglePlayPause, [](TesselLayer& layer, const RemoteCommandEvent&) {
        // Decided by the layer's state and not the engine's, so a toggle during a rebuffer follows
        // what the delegate was told.
        if (isPlaying(layer.state()))
            layer.pause();
        else
            layer.play();
        return Status::success;
    });
    // The controller's stop, so that a later play prepares the engine again.
    add(RemoteCommand::stop, simple(&TesselLayer::stop));
    add(RemoteCommand::nextTrack, simple(&TesselLayer::nextPlayer));
    add(RemoteCommand::previousTrack, simple(&TesselLayer::previousPlayer));
    add(RemoteCommand::changeRepeatMode, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.repeatType) return Status::commandFailed;
        // The option only knows on and off, so one and all both switch looping on.
        layer.options()->isLoopPlay = *event.repeatType != RepeatType::off;
        return Status::success;
    });
    // These settings belong to the shared center, so they hold for every layer and not just this
    // one.
    center.setEnabled(RemoteCommand::changeShuffleMode, false);
    center.setSupportedPlaybackRates({0.5f, 1.0f, 1.5f, 2.0f});
    add(RemoteCommand::changePlaybackRate, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.playbackRate) return Status::commandFailed;
        layer.player().setPlaybackRate(*event.playbackRate);
        return Status::success;
    });
    center.setPreferredIntervals(RemoteCommand::skipForward, {15});
    add(RemoteCommand::skipForward, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.interval) return Status::commandFailed;
        // At 40 s an interval of 15 asks for 55 s, and the same interval in skipBackward asks for
        // 25 s.
        layer.seek(layer.player().currentPlaybackTime() + *event.interval);
        return Status::success;
    });
    center.setPreferredIntervals(RemoteCommand::skipBackward, {15});
    add(RemoteCommand::skipBackward, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.interval) return Status::commandFailed;
        layer.seek(layer.player().currentPlaybackTime() - *event.interval);
        return Status::success;
    });
    add(RemoteCommand::changePlaybackPosition, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.positionTime) return Status::commandFailed;
        layer.seek(*event.positionTime);
        return Status::success;
    });
    add(RemoteCommand::enableLanguageOption, [](TesselLayer& layer, const RemoteCommandEvent& event) {
        if (!event.languageOption) return Status::commandFailed;
        // An option for legible text is answered with success but changes nothing here.
        if (event.languageOption->type != LanguageOptionType::audible) return Status::success;
        for (const std::shared_ptr<MediaPlayerTrack>& track : layer.player().tracks(MediaType::audio)) {
            // Compared by name because `updateNowPlayingInfo()` publishes the track's name as the
            // display name. The first match is taken, and no match still answers success.
            if (QString::fromStdString(track->name()) == event.languageOption->displayName) {
                layer.player().select(track);
                break;
            }
        }
        return Status::success;
    });
    MprisService::shared().ensureStarted();
}

void TesselLayer::enterBackground() {
    // Going to the background pauses playback, except while the picture is shown by an external
    // playback or floats in picture in picture.
    if (!isPlaying(m_state) || m_player->isExternalPlaybackActive()) return;
    if (TSPictureInPictureController* pip = m_player->pipController(); pip && pip->isPictureInPictureActive())
        return;
    // Background play is off on this desktop (the bridge never turns it on).
    pause();
}

void TesselLayer::enterForeground() {}

// --- picture in picture --------------------------------------------------------------------------

void TesselLayer::setIsPipActive(bool active) {
    // The signal is sent only on a real change, but the floating picture is asked to start or stop
    // at each call.
    const bool changed = active != m_isPipActive;
    m_isPipActive = active;
    if (changed) Q_EMIT isPipActiveChanged(active);
    TSPictureInPictureController* pip = m_player->pipController();
    if (!pip) return;
    if (active) {
        QPointer<TesselLayer> guard(this);
        // Queued, so the start happens on a later turn of the event loop. The controller is
        // fetched again there because the engine may have been exchanged in the meantime.
        QMetaObject::invokeMethod(
            this,
            [guard] {
                if (!guard) return;
                if (TSPictureInPictureController* current = guard->m_player->pipController())
                    current->start(*guard);
            },
            Qt::QueuedConnection);
    } else {
        pip->stop(true);
    }
}

void TesselLayer::pictureInPictureControllerDidStopPictureInPicture(TSPictureInPictureController&) {
    if (TSPictureInPictureController* pip = m_player->pipController()) pip->stop(false);
}

void TesselLayer::pictureInPictureControllerRestoreUserInterfaceForPictureInPictureStop(
    TSPictureInPictureController&) {
    // Goes through the setter so that the flag, its signal and the floating picture change
    // together.
    setIsPipActive(false);
}

}  // namespace tessel
