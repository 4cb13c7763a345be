/*
 * Plays a live class through the app's own controller and host. The constructor makes the
 * controller for the trimmed link, then the host with its layers, then the layout that joins the
 * host to the class panel. After that two signals drive the page: the host's full-screen change
 * shows or hides the poll and chat, and the controller's value change updates the error label. The
 * controller is shared by the host, the panel and this widget, so it is disposed of after the host
 * has gone.
 */
#include "app/screens/live_class_player/live_video_player_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/screens/embedded_player/live_class_layout.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "app/screens/player/watermark.h"
#include "app/storage/default_config.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"

namespace app {

// Only "0" makes the stream live; "1", another value or none leaves isLive false, and the
// remaining settings keep their defaults.
LiveVideoPlayerWidget::PlayerSettings LiveVideoPlayerWidget::settingsFor(const LiveVideoPlayerModel& model) {
    PlayerSettings settings;
    settings.isLive = model.liveRewindEnable == std::optional<std::string>("0");
    return settings;
}

// The base is initialised before m_settings, so the settings can be read from the model it already
// holds.
LiveVideoPlayerWidget::LiveVideoPlayerWidget(LiveVideoPlayerModel model, QWidget* parent)
    : LiveClassView(std::move(model), parent), m_settings(settingsFor(this->model())) {
    setObjectName(u"LiveVideoPlayerWidget"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#LiveVideoPlayerWidget { background: white; }"_qs);
    const QString link = playableLink(QString::fromStdString(this->model().url.value_or("")));
    m_controller = std::make_shared<VideoPlayerController>(
        VideoPlayerController::network(link, {{u"Referer"_qs, DefaultConfig::playerReferer()}}));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(AssetHelper::commonAppBar(nullptr, {}, this));

    // The player component opens the stream, plays it once open and keeps it looping; over the
    // picture: the watermark, the standard controls, the poll and chat (full screen only), the
    // preview countdown and the playing error.
    VideoPlayerSettings player;
    player.autoInitialize = m_settings.autoInitialize;
    player.autoPlay = m_settings.autoPlay;
    player.looping = m_settings.looping;
    player.aspectRatio = m_settings.aspectRatio;
    player.allowFullScreen = m_settings.allowFullScreen;
    player.isLive = m_settings.isLive;
    player.allowPlaybackSpeedChanging = m_settings.allowPlaybackSpeedChanging;
    player.progressIndicatorDelay = m_settings.progressIndicatorDelay;
    // Besides returning the layers, this stores m_poll, m_chat and m_error, which showValue() and
    // setFullScreen() use later.
    player.overlays = [this](VideoPlayerHost& host) {
        std::vector<QWidget*> layers{new Watermark(false)};
        if (m_settings.showControls) layers.push_back(new CustomCupertinoControls(QColor(Qt::gray), &host));
        m_poll = pollOverlay(nullptr);
        layers.push_back(m_poll);
        m_chat = chatOverlay(Qt::AlignRight | Qt::AlignTop, nullptr);
        layers.push_back(m_chat);
        layers.push_back(previewOverlay(nullptr));
        m_error = new QLabel;
        m_error->setObjectName(u"livePlayerError"_qs);
        m_error->setAlignment(Qt::AlignCenter);
        m_error->setWordWrap(true);
        m_error->setStyleSheet(u"color: white; background: black;"_qs);
        layers.push_back(m_error);
        return layers;
    };
    m_host = new VideoPlayerHost(m_controller, std::move(player), this);
    m_host->setObjectName(u"livePlayerArea"_qs);
    // Relies on the host having called the overlay builder in its constructor, since m_error is
    // set nowhere else. The same holds for m_poll in setFullScreen() below.
    m_error->hide();
    const QString key = classKey();
    m_page = new LiveClassLayout(
        m_host, m_settings.aspectRatio,
        LiveClassPanel::panel(this->model(), key, key, enableChat(), true, this, m_controller.get()), this);
    column->addWidget(m_page, 1);
    // Starts the poll and chat hidden, as the page opens in the window; the signals are connected
    // after this first state is set.
    setFullScreen(false);

    connect(m_host, &VideoPlayerHost::fullScreenChanged, this, &LiveVideoPlayerWidget::setFullScreen);
    connect(m_controller.get(), &VideoPlayerController::valueChanged, this,
            &LiveVideoPlayerWidget::showValue);
}

LiveVideoPlayerWidget::~LiveVideoPlayerWidget() {
    // Left to QWidget, the host would be deleted after this class's members were gone. Deleting it
    // here ends it while the controller still exists, and before dispose().
    delete m_host;
    if (m_controller) m_controller->dispose();
}

// The label has a black background, so while an error lasts it covers what lies under it; a value
// without an error hides it again.
void LiveVideoPlayerWidget::showValue() {
    const VideoPlayerValue& value = m_controller->value();
    m_error->setVisible(value.hasError());
    m_error->setText(value.error);
}

void LiveVideoPlayerWidget::setFullScreen(bool on) {
    m_fullScreen = on;
    m_poll->setVisible(on);
    // The chat is null for a class without a key, whereas the poll layer is made for each class.
    if (m_chat) m_chat->setVisible(on);
}

// The class, once a configuration is stored.
QWidget* makeScreen(const LiveVideoPlayerRoute& route) {
    return LiveClassView::screen(
        LiveVideoPlayerRoute::name.toString(),
        [model = route.liveModel](const ConfigurationModel&) { return new LiveVideoPlayerWidget(model); });
}

}  // namespace app
