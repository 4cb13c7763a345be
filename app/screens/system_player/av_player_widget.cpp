/*
 * Stacks the player's layers in one frame and switches between normal and full screen. The
 * constructor makes the view and the watermark and takes in the hidden overlays; onPlayerReady()
 * later adds the controls and asks for playback. No layout manager is involved, so placeLayers()
 * has to run after a change of size or of the set of layers.
 */
#include "app/screens/system_player/av_player_widget.h"

#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/player/watermark.h"
#include "app/screens/system_player/av_player_controller.h"
#include "app/screens/system_player/av_player_controls.h"
#include "app/screens/system_player/av_player_view.h"

namespace app {

AVPlayerWidget::AVPlayerWidget(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_controller(new AVPlayerController(this)) {
    setObjectName(u"avPlayerWidget"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#avPlayerWidget { background: black; }"_qs);
    m_view = new AVPlayerView(
        m_params.url, m_params.rewindEnabled, m_params.isLive, *m_controller, [this] { onPlayerReady(); },
        m_params.onError, this);
    m_watermark = new Watermark(false, this);
    for (QWidget* overlay : m_params.fullScreenOverlays) {
        // Reparenting makes this widget the owner, so the overlays are deleted with it. The
        // explicit hide() keeps them from appearing when this widget is first shown.
        overlay->setParent(this);
        overlay->hide();
    }
    placeLayers();
}

// Silences the controller while the child widgets still exist; they are deleted only afterwards,
// in the base destructor.
AVPlayerWidget::~AVPlayerWidget() { m_controller->dispose(); }

void AVPlayerWidget::onPlayerReady() {
    m_playerReady = true;
    m_controls = new AVPlayerControls(
        *m_controller, m_params.rewindEnabled, [this] { toggleFullScreen(); }, m_fullScreen,
        m_params.onFullScreenChanged, this);
    // Qt does not show a child added to an already visible parent by itself. The new controls also
    // lie on top of everything, so placeLayers() must then lift the overlays above them again.
    m_controls->show();
    placeLayers();
    m_controller->play();
    if (m_params.onReady) m_params.onReady();
}

void AVPlayerWidget::toggleFullScreen() {
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        PlayerScreen::request(u"landscape left, landscape right"_qs);
        PlayerScreen::request(u"immersive mode"_qs);
    } else {
        PlayerScreen::request(u"portrait up"_qs);
        PlayerScreen::request(u"edge-to-edge mode"_qs);
    }
    for (QWidget* overlay : m_params.fullScreenOverlays) overlay->setVisible(m_fullScreen);
    placeLayers();
}

void AVPlayerWidget::placeLayers() {
    // Bottom to top: the view, the watermark, the controls, the full-screen overlays.
    m_view->setGeometry(rect());
    m_watermark->setGeometry(rect());
    m_watermark->raise();
    if (m_controls) {
        m_controls->setGeometry(rect());
        m_controls->raise();
    }
    // Raising in list order leaves the last overlay on top.
    for (QWidget* overlay : m_params.fullScreenOverlays) {
        overlay->setGeometry(rect());
        overlay->raise();
    }
}

void AVPlayerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLayers();
}

}  // namespace app
