/*
 * Lays three widgets over a live class's page: a click layer, a full-screen button and the class's
 * poll. The click layer and the button take turns, so one of them is visible at a time: a click
 * swaps in the button, and the hide timer swaps the layer back. What counts as landscape depends
 * on the device type, the full-screen flag and the widget's own shape, and that answer drives the
 * icon, the poll and the button's action.
 */
#include "app/screens/embedded_player/vexel_live_player.h"

#include <QMouseEvent>
#include <QToolButton>

#include "app/helpers/ui_helper.h"
#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/embedded_player/player_web_view.h"
#include "app/screens/embedded_player/screen_type.h"

namespace app {
namespace {

// Takes a click over the page while the controls are hidden.
class ClickLayer : public QWidget {
public:
    ClickLayer(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), m_onClick(std::move(onClick)) {
        setObjectName(u"clickLayer"_qs);
    }

protected:
    // Accepting the press makes Qt deliver the matching release here; an ignored press would go to
    // the parent instead.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (m_onClick) m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

}  // namespace

VexelLivePlayer::VexelLivePlayer(LiveVideoPlayerModel model, QWidget* parent)
    : LivePagePlayer(std::move(model), u"VexelLivePlayer"_qs, parent) {
    // Both optionals are dereferenced unchecked, so hasCookie may be true only when key and value
    // are set. The cookie must be in place before start().
    if (LiveClassPanel::hasCookie(this->model()))
        webView()->setCookie(QString::fromStdString(this->model().playerUrl.value_or("")),
                             QString::fromStdString(*this->model().cookieKey),
                             QString::fromStdString(*this->model().cookieValue));
    start();
}

VexelLivePlayer* VexelLivePlayer::fromArgs(const QVariantMap& args) {
    return new VexelLivePlayer(args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>());
}

QString VexelLivePlayer::pageAddress() const {
    return QString::fromStdString(model().playerUrl.value_or("") + model().playerToken.value_or(""));
}

bool VexelLivePlayer::landscapeMode() const {
    // A tablet at 1200x800 is in landscape mode even without full screen; at 800x1200 the flag
    // decides.
    if (PlayerScreen::type() == ScreenType::tablet) return isFullScreen() || width() > height();
    return isFullScreen();
}

double VexelLivePlayer::aspectRatio() const {
    return isFullScreen() && PlayerScreen::type() != ScreenType::tablet ? 2.0 : 16.0 / 9.0;
}

void VexelLivePlayer::addOverlays(AspectStack* stack) {
    m_clickLayer = new ClickLayer([this] { handleVideoControlsVisibility(); }, stack);
    stack->addLayer(m_clickLayer);
    m_fullScreenButton = new QToolButton(stack);
    m_fullScreenButton->setObjectName(u"fullScreenButton"_qs);
    m_fullScreenButton->setStyleSheet(
        u"QToolButton { background: rgba(0,0,0,0.5); border-radius: 14px; color: white; min-width: 28px; min-height: 28px; }"_qs);
    connect(m_fullScreenButton, &QToolButton::clicked, this, &VexelLivePlayer::onFullScreenButton);
    stack->addLayer(m_fullScreenButton, Qt::AlignTop | Qt::AlignRight);
    m_poll = LiveClassPanel::part(
        anyRoute(PollRoute{.classKey = QString::fromStdString(model().recordingSchedule.value_or(""))}),
        stack);
    m_poll->setObjectName(u"livePoll"_qs);
    stack->addLayer(m_poll, Qt::AlignBottom | Qt::AlignHCenter);
    // Must follow the creation of the layer and the button, which showControls uses unchecked.
    showControls(false);
}

void VexelLivePlayer::handleVideoControlsVisibility() {
    showControls(true);
    // The click layer is hidden meanwhile, so clicks in these 5 seconds do not arrive here to
    // prolong them.
    m_hideTimer.startSingleShot(kControlsShown, [this] { showControls(false); });
}

void VexelLivePlayer::showControls(bool visible) {
    m_controlsVisible = visible;
    m_clickLayer->setVisible(!visible);
    m_fullScreenButton->setVisible(visible);
    if (!visible) m_hideTimer.stop();
}

void VexelLivePlayer::onFullScreenButton() {
    const bool tablet = PlayerScreen::type() == ScreenType::tablet;
    if (landscapeMode()) {
        // Width alone keeps such a tablet in landscape mode, so clearing the flag would change
        // nothing; only turning the device does.
        if (tablet && width() > height()) {
            UIHelper::showMessage(this, u"Kindly rotate your device to portrait mode to exit fullscreen"_qs);
            return;
        }
        setFullScreen(false);
        return;
    }
    if (tablet) {
        UIHelper::showMessage(this, u"Kindly rotate your device to landscape mode to enable fullscreen"_qs);
        return;
    }
    setFullScreen(true);
}

void VexelLivePlayer::onRelayout() {
    // The button and the poll are null until addOverlays has run, and a resize can come earlier.
    if (m_fullScreenButton) m_fullScreenButton->setIcon(fullScreenIcon(m_fullScreenButton, landscapeMode()));
    if (m_poll) m_poll->setVisible(landscapeMode());
    // A window wider than high has no app bar.
    if (appBar()) appBar()->setVisible(width() <= height());
}

void VexelLivePlayer::resizeEvent(QResizeEvent* event) {
    LivePagePlayer::resizeEvent(event);
    // Turning a tablet changes landscapeMode() without touching the full-screen flag, so each
    // resize has to refresh the layout.
    relayout();
}

}  // namespace app
