/*
 * Passes events between the tool bar, the playback controller and the outward delegate. A press
 * arrives as a button, is reduced to a type and ends in play(), pause() or a callback; a slider
 * release becomes a seek. In the other direction, the controller's reports are passed outward and
 * update the tool bar. Controller and delegate are both checked before use, since either may be
 * absent.
 */
#include "desktop/tessel/views/player_view.h"

#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/ts_button.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/views/button_menu.h"
#include "desktop/tessel/views/tessel_layer.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace tessel {

PlayerView::PlayerView(QWidget* parent)
    : QWidget(parent), m_toolBar(new PlayerToolBar(this)), m_srtControl(std::make_unique<SubtitleModel>()) {
    m_toolBar->hide();
    m_toolBar->timeSlider()->setDelegate(this);
    m_toolBar->addTarget(this, [this](TSButton* button) { onButtonPressed(button); });
}

PlayerView::~PlayerView() {
    // The engine's picture may be a child of this view: the controller, which owns the engine,
    // goes before the children do.
    if (m_playerLayer) m_playerLayer->setDelegate(nullptr);
    // The delegate is cleared first, so a report made while the controller is being destroyed does
    // not call back into this view.
    m_playerLayer.reset();
}

void PlayerView::setPlayerLayer(std::unique_ptr<TesselLayer> layer) {
    // Destroys the previous controller, if there was one. A null `layer` leaves the view without a
    // controller, and later calls then skip it.
    m_playerLayer = std::move(layer);
    if (m_playerLayer) m_playerLayer->setDelegate(this);
}

double PlayerView::totalTime() const { return m_toolBar->totalTime(); }
void PlayerView::setTotalTime(double time) { m_toolBar->setTotalTime(time); }

void PlayerView::onButtonPressed(TSButton* button) {
    if (!button) return;
    const int tag = button->tag();
    // Keeps the cast to PlayerButtonType below within the range from play to videoSwitch; a button
    // with another tag is ignored.
    if (tag < int(PlayerButtonType::play) || tag > int(PlayerButtonType::videoSwitch)) return;
    // A menu with a checked entry opens at that entry and ends the press here, so the delegate
    // does not hear of it. A menu with nothing checked falls through to the handling by type.
    if (QMenu* menu = buttonMenu(button)) {
        for (QAction* item : menu->actions()) {
            if (item->isChecked()) {
                popUpMenu(*menu, item, *button);
                return;
            }
        }
    }
    onButtonPressed(PlayerButtonType(tag), button);
}

void PlayerView::popUpMenu(QMenu& menu, QAction* item, TSButton& button) {
    menu.popup(button.mapToGlobal(QPoint(0, 0)), item);
}

void PlayerView::onButtonPressed(PlayerButtonType type, TSButton* button) {
    switch (type) {
        case PlayerButtonType::play:
            // The play button doubles as the pause button: selected means playing. The type is
            // rewritten so that the delegate is told of a pause, not of a play.
            if (button && button->isSelected()) {
                pause();
                type = PlayerButtonType::pause;
            } else {
                play();
            }
            break;
        case PlayerButtonType::pause:
            pause();
            break;
        case PlayerButtonType::back:
            if (backBlock) backBlock();
            break;
        case PlayerButtonType::replay:
            play();
            break;
        // Other types do nothing in this class but still reach the delegate below, and a subclass
        // can override this method to act on them.
        default:
            break;
    }
    if (PlayerControllerDelegate* outward = delegate()) outward->playerViewDidPress(type);
}

void PlayerView::play() {
    setFocus();
    if (m_playerLayer) m_playerLayer->play();
    // Marked at once, without waiting for the controller to report a state.
    m_toolBar->playButton()->setSelected(true);
}

void PlayerView::pause() {
    // The play button is left as it is; it loses its selection when the controller reports the
    // paused state.
    if (m_playerLayer) m_playerLayer->pause();
}

void PlayerView::seek(double time, std::function<void(bool)> completion) {
    if (!m_playerLayer) return;
    // The process-wide option is read at each seek, so a change to it applies from the next one.
    m_playerLayer->seek(time, TSOptions::global().isSeekedAutoPlay.load(), std::move(completion));
}

void PlayerView::resetPlayer() {
    pause();
    m_toolBar->setTotalTime(0);
}

void PlayerView::set(const QUrl& url, std::shared_ptr<TSOptions> options) {
    m_srtControl->setUrl(url);
    m_toolBar->setCurrentTime(0);
    m_toolBar->setTotalTime(0);
    // setPlayerLayer() is virtual, so a subclass that overrides it also sees the controllers made
    // here. Auto-play is read once, when the controller is made.
    setPlayerLayer(std::make_unique<TesselLayer>(url, TSOptions::global().isAutoPlay.load(),
                                                 std::move(options), nullptr));
}

void PlayerView::slider(double value, ControlEvents event) {
    // Dragging moves just the time on the tool bar; the seek waits for the release, so one drag
    // makes one seek.
    if (event == ControlEvents::touchEnded) {
        // The completion may run after this view is gone, so it holds a weak pointer, and it looks
        // up the delegate only when it runs.
        QPointer<PlayerView> weak(this);
        seek(value, [weak, value](bool) {
            if (!weak) return;
            if (PlayerControllerDelegate* outward = weak->delegate()) outward->playerViewDidSeekTo(value);
        });
    } else if (event == ControlEvents::valueChanging) {
        m_toolBar->setCurrentTime(value);
    }
}

void PlayerView::player(TesselLayer& layer, TesselState state) {
    // The delegate hears of the state before the tool bar changes.
    if (PlayerControllerDelegate* outward = delegate()) outward->playerView(state);
    switch (state) {
        case TesselState::paused:
        case TesselState::playedToTheEnd:
        case TesselState::error:
            m_toolBar->playButton()->setSelected(false);
            break;
        case TesselState::readyToPlay: {
            // Duration and seekability are taken from the engine once it is ready; the slider
            // accepts input only for media that can seek.
            MediaPlayerProtocol& engine = layer.player();
            m_toolBar->setTotalTime(engine.duration());
            m_toolBar->setIsSeekable(engine.seekable());
            m_toolBar->timeSlider()->setIsUserInteractionEnabled(engine.seekable());
            m_toolBar->playButton()->setSelected(true);
            break;
        }
        default:
            break;
    }
}

void PlayerView::player(TesselLayer&, double currentTime, double totalTime) {
    if (PlayerControllerDelegate* outward = delegate()) outward->playerView(currentTime, totalTime);
    if (playTimeDidChange) playTimeDidChange(currentTime, totalTime);
    // The tool bar follows after the delegate and the callback have had the tick.
    m_toolBar->setCurrentTime(currentTime);
    m_toolBar->setTotalTime(totalTime);
}

void PlayerView::player(TesselLayer&, const TesselError* finish) {
    if (PlayerControllerDelegate* outward = delegate()) outward->playerViewFinish(finish);
}

void PlayerView::player(TesselLayer&, int bufferedCount, double consumeTime) {
    if (PlayerControllerDelegate* outward = delegate()) outward->playerView(bufferedCount, consumeTime);
}

}  // namespace tessel
