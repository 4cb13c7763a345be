/*
 * Stands between a player screen and its playback controller. Property setters store a value,
 * announce it and pass it down to the current engine; the controller's reports come back up
 * through the `player` overloads, which call the screen's callback first and then, for states and
 * times, update the mask, the time model and the subtitles. `setIsMaskShow` and `mask` call each
 * other, and the stored flag ends that loop. `makeView` creates or redirects the controller, and
 * `resetPlayer` lets go of it while the coordinator stays usable.
 */
#include "desktop/tessel/views/ts_video_player_coordinator.h"

#include "desktop/tessel/engine/core/content_mode.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <cmath>

namespace tessel {

namespace {

// Ticks at or past 2^63 seconds (infinities included) have no whole-second value.
constexpr double kLargestTick = 9223372036854775808.0;

// Seconds the embedded subtitles are looked at after the media is ready.
constexpr int kSubtitleAttachDelayMs = 1000;

}  // namespace

TSVideoPlayerCoordinator::TSVideoPlayerCoordinator(QObject* parent) : QObject(parent) {
    m_delayHide.setSingleShot(true);
    connect(&m_delayHide, &QTimer::timeout, this, [this] {
        // Checked again when the timer fires: if playback has left `bufferFinished` in the
        // meantime, the mask stays up.
        if (m_playerLayer && m_playerLayer->state() == TesselState::bufferFinished) setIsMaskShow(false);
    });
}

TSVideoPlayerCoordinator::~TSVideoPlayerCoordinator() {
    // The override cursor belongs to the whole application and would stay blank after this object
    // is gone.
    showCursor();
    setPlayerLayer(nullptr);
}

TesselState TSVideoPlayerCoordinator::state() const {
    return m_playerLayer ? m_playerLayer->state() : TesselState::initialized;
}

// --- published properties ------------------------------------------------------------------------

void TSVideoPlayerCoordinator::setIsMuted(bool muted) {
    m_isMuted = muted;
    Q_EMIT isMutedChanged(muted);
    if (m_playerLayer) m_playerLayer->player().setIsMuted(muted);
}

void TSVideoPlayerCoordinator::setPlaybackVolume(float volume) {
    m_playbackVolume = volume;
    Q_EMIT playbackVolumeChanged(volume);
    if (m_playerLayer) m_playerLayer->player().setPlaybackVolume(volume);
}

void TSVideoPlayerCoordinator::setIsScaleAspectFill(bool fill) {
    m_isScaleAspectFill = fill;
    Q_EMIT isScaleAspectFillChanged(fill);
    if (m_playerLayer) m_playerLayer->player().setContentMode(fill ? ContentMode::fill : ContentMode::fit);
}

void TSVideoPlayerCoordinator::setPlaybackRate(float rate) {
    m_playbackRate = rate;
    Q_EMIT playbackRateChanged(rate);
    if (m_playerLayer) m_playerLayer->player().setPlaybackRate(rate);
}

void TSVideoPlayerCoordinator::setIsMaskShow(bool show) {
    const bool changed = show != m_isMaskShow;
    m_isMaskShow = show;
    Q_EMIT isMaskShowChanged(show);
    // Only a change goes on to `mask`, which calls back here with the same value. That second call
    // finds nothing changed and ends the recursion, though it emits the signal again: one change
    // gives two emissions.
    if (changed) mask(show, true);
}

void TSVideoPlayerCoordinator::setPlayerLayer(std::unique_ptr<TesselLayer> layer) {
    // The new controller is in place before the old one is paused, and the old one's delegate is
    // cleared first so that this pause is not reported here. `old` is destroyed on return.
    std::unique_ptr<TesselLayer> old = std::move(m_playerLayer);
    m_playerLayer = std::move(layer);
    if (old) {
        old->setDelegate(nullptr);
        old->pause();
    }
}

// --- operations ----------------------------------------------------------------------------------

QWidget* TSVideoPlayerCoordinator::makeView(const QUrl& url, std::shared_ptr<TSOptions> options) {
    if (m_playerLayer) {
        if (m_playerLayer->url() != url) {
            // With the delegate off, whatever the switch reports does not reach the screen's
            // callbacks or the mask.
            m_playerLayer->setDelegate(nullptr);
            m_playerLayer->set(url, std::move(options));
            m_playerLayer->setDelegate(this);
        }
    } else {
        setPlayerLayer(std::make_unique<TesselLayer>(url, TSOptions::global().isAutoPlay.load(),
                                                     std::move(options), this));
    }
    QPointer<TSVideoPlayerCoordinator> guard(this);
    // Runs on a later turn of the event loop, after this call has returned its widget.
    QTimer::singleShot(0, this, [guard, url] {
        if (guard) guard->m_subtitleModel.setUrl(url);
    });
    if (QWidget* view = m_playerLayer->player().view()) return view;
    if (!m_emptyView) m_emptyView = std::make_unique<QWidget>();
    return m_emptyView.get();
}

void TSVideoPlayerCoordinator::resetPlayer() {
    onStateChanged = nullptr;
    onPlay = nullptr;
    onFinish = nullptr;
    onBufferChanged = nullptr;
    setPlayerLayer(nullptr);
    m_delayHide.stop();
    if (const SubtitleInfoPtr& selected = m_subtitleModel.selectedSubtitleInfo()) selected->setEnabled(false);
}

void TSVideoPlayerCoordinator::mask(bool show, bool autoHide) {
    setIsMaskShow(show);
    if (show) {
        // Needed even for a mask that should stay: `mask(true, false)` on a hidden mask goes
        // through `setIsMaskShow`, whose nested `mask(true, true)` may have started the timer.
        m_delayHide.stop();
        if (!m_playerLayer || m_playerLayer->state() != TesselState::bufferFinished) return;
        if (autoHide) m_delayHide.start(static_cast<int>(animateDelayTimeInterval * 1000));
        showCursor();
    } else {
        hideCursorUntilMouseMoves();
    }
    // The window's title-bar buttons are left alone: the player sits inside the app's window.
}

void TSVideoPlayerCoordinator::skip(int interval) {
    if (!m_playerLayer) return;
    // A negative interval goes back: at 60 s, -15 asks for 45. The sum is not clamped here.
    m_playerLayer->seek(m_playerLayer->player().currentPlaybackTime() + interval,
                        m_playerLayer->options()->isSeekedAutoPlay, [](bool) {});
}

void TSVideoPlayerCoordinator::seek(double time) {
    if (!m_playerLayer) return;
    m_playerLayer->seek(time, m_playerLayer->options()->isSeekedAutoPlay, [](bool) {});
}

// --- the cursor ----------------------------------------------------------------------------------

void TSVideoPlayerCoordinator::hideCursorUntilMouseMoves() {
    // Qt stacks override cursors, so hiding twice would need two restores; a process without a GUI
    // application has no cursor to hide.
    if (m_cursorHidden || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    m_cursorHidden = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    // A filter on the application object also sees mouse moves over the app's other widgets, so
    // those bring the cursor back too.
    QCoreApplication::instance()->installEventFilter(this);
}

void TSVideoPlayerCoordinator::showCursor() {
    if (!m_cursorHidden) return;
    m_cursorHidden = false;
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool TSVideoPlayerCoordinator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) showCursor();
    // The base returns false, so the move still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

// --- controller reports --------------------------------------------------------------------------

void TSVideoPlayerCoordinator::player(TesselLayer& layer, TesselState state) {
    if (onStateChanged) onStateChanged(layer, state);
    if (state == TesselState::bufferFinished) {
        setIsMaskShow(false);
        return;
    }
    if (state != TesselState::readyToPlay) {
        setIsMaskShow(true);
        return;
    }
    // Takes over the engine's rate; a rate set earlier on this coordinator is replaced.
    setPlaybackRate(layer.player().playbackRate());
    if (layer.player().subtitleDataSouce()) attachSubtitles();
}

void TSVideoPlayerCoordinator::attachSubtitles() {
    QPointer<TSVideoPlayerCoordinator> guard(this);
    QPointer<TesselLayer> layer(m_playerLayer.get());
    QTimer::singleShot(kSubtitleAttachDelayMs, this, [guard, layer] {
        // The engine's source is read when the task runs: the controller may have changed engines.
        if (!guard || !layer) return;
        SubtitleDataSouce* source = layer->player().subtitleDataSouce();
        if (!source) return;
        SubtitleModel& model = guard->m_subtitleModel;
        // The model reads an engine's infos at once and keeps nothing of the source.
        model.addSubtitle(SubtitleDataSoucePtr(source, [](SubtitleDataSouce*) {}));
        // A subtitle already selected is kept. Otherwise the first enabled one wins; with none
        // enabled, the selection is set to null.
        if (model.selectedSubtitleInfo() || !layer->options()->autoSelectEmbedSubtitle) return;
        SubtitleInfoPtr enabled;
        for (const SubtitleInfoPtr& info : source->infos()) {
            if (info && info->isEnabled()) {
                enabled = info;
                break;
            }
        }
        model.setSelectedSubtitleInfo(enabled);
    });
}

void TSVideoPlayerCoordinator::player(TesselLayer&, double currentTime, double totalTime) {
    if (onPlay) onPlay(currentTime, totalTime);
    // The casts below are undefined for NaN and for values outside qint64, so such a tick updates
    // neither the time model nor the subtitles. A NaN total is let through and becomes 0: 12.9 of
    // NaN is stored as 12 of 0, while the subtitles get the exact 12.9.
    if (std::isnan(currentTime) || std::fabs(currentTime) >= kLargestTick ||
        (!std::isnan(totalTime) && std::fabs(totalTime) >= kLargestTick))
        return;
    const auto current = static_cast<qint64>(std::trunc(currentTime));
    const auto total =
        std::isnan(totalTime) || totalTime < 0 ? qint64(0) : static_cast<qint64>(std::trunc(totalTime));
    m_timemodel.setCurrentTime(current);
    m_timemodel.setTotalTime(total);
    m_subtitleModel.subtitle(currentTime);
}

void TSVideoPlayerCoordinator::player(TesselLayer& layer, const TesselError* finish) {
    if (onFinish) onFinish(layer, finish);
}

void TSVideoPlayerCoordinator::player(TesselLayer&, int bufferedCount, double consumeTime) {
    if (onBufferChanged) onBufferChanged(bufferedCount, consumeTime);
}

}  // namespace tessel
