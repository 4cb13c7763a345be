/*
 * Puts a live class in the system player, with the app bar above and the class panel below. The
 * constructor turns the model into player parameters and hands over the poll and chat layers for
 * full screen. From then on the player's full-screen callback drives setFullScreen(), which
 * rearranges the page around the same widgets.
 */
#include "app/screens/live_class_player/live_rewind_video_player_widget.h"

#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "app/screens/shorts/fitted_aspect_box.h"
#include "app/screens/system_player/av_player_widget.h"

namespace app {
LiveRewindVideoPlayerWidget::LiveRewindVideoPlayerWidget(LiveVideoPlayerModel model, QWidget* parent)
    : LiveClassView(std::move(model), parent) {
    setObjectName(u"LiveRewindVideoPlayerWidget"_qs);
    // A QWidget subclass needs this attribute to paint the background its style sheet gives.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = AssetHelper::commonAppBar(nullptr, {}, this);
    column->addWidget(m_appBar);

    AVPlayerWidget::Params params;
    // The `model` argument has been moved into the base by now, so the stored copy is read.
    params.url = QString::fromStdString(this->model().url.value_or(""));
    // "1" turns rewinding on and "0" marks the stream live; a missing or different value leaves
    // both off.
    params.rewindEnabled = this->model().liveRewindEnable == std::optional<std::string>("1");
    params.isLive = this->model().liveRewindEnable == std::optional<std::string>("0");
    params.onReady = [] { dLog(u"Player ready"_qs); };
    params.onError = [](const QString& text) { dLog(u"Player Error: "_qs + text); };
    params.onFullScreenChanged = [this](bool on) {
        dLog(u"Fullscreen changed: "_qs + (on ? u"true"_qs : u"false"_qs));
        setFullScreen(on);
    };
    // The layers are made without a parent and travel to the player in its parameters; the chat is
    // added only when there is one.
    params.fullScreenOverlays.push_back(pollOverlay(nullptr));
    if (QWidget* chat = chatOverlay(Qt::AlignLeft | Qt::AlignTop, nullptr))
        params.fullScreenOverlays.push_back(chat);

    auto* box = new FittedAspectBox(16.0 / 9.0, this);
    box->setObjectName(u"livePlayerBox"_qs);
    m_player = new AVPlayerWidget(std::move(params));
    box->setContent(m_player);
    if (QWidget* preview = LiveClassPanel::previewTimer(this->model(), box)) preview->show();
    m_box = box;
    column->addWidget(m_box);
    const QString key = classKey();
    m_panel = LiveClassPanel::panel(this->model(), key, key, enableChat(), true, this);
    column->addWidget(m_panel, 1);
    // Comes last because setFullScreen() uses the bar, the box, the panel and the layout.
    setFullScreen(false);
}

// The class, once a configuration is stored.
QWidget* makeScreen(const LiveRewindVideoPlayerRoute& route) {
    // The configuration only decides whether the class is built; the widget itself does not use
    // it.
    return LiveClassView::screen(LiveRewindVideoPlayerRoute::name.toString(),
                                 [model = route.liveModel](const ConfigurationModel&) {
                                     return new LiveRewindVideoPlayerWidget(model);
                                 });
}

void LiveRewindVideoPlayerWidget::setFullScreen(bool on) {
    m_fullScreen = on;
    m_appBar->setVisible(!on);
    m_panel->setVisible(!on);
    auto* column = static_cast<QVBoxLayout*>(layout());
    m_box->setFill(on);
    // In the window the panel's stretch of 1 takes the spare height; in full screen the panel is
    // hidden and the box takes it instead.
    column->setStretchFactor(m_box, on ? 1 : 0);
    setStyleSheet(on ? u"#LiveRewindVideoPlayerWidget { background: black; }"_qs
                     : u"#LiveRewindVideoPlayerWidget { background: white; }"_qs);
}

}  // namespace app
