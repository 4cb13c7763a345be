#include "app/screens/live_class_player/live_video_player_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/embedded_player/live_class_panel.h"
#include "app/screens/player/watermark.h"
#include "app/storage/default_config.h"
#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

LiveVideoPlayerWidget::PlayerSettings LiveVideoPlayerWidget::settingsFor(const LiveVideoPlayerModel& model) {
    PlayerSettings settings;
    settings.isLive = model.liveRewindEnable == std::optional<std::string>("0");
    return settings;
}

LiveVideoPlayerWidget::LiveVideoPlayerWidget(LiveVideoPlayerModel model, QWidget* parent)
    : LiveClassView(std::move(model), parent), m_settings(settingsFor(this->model())) {
    setObjectName(u"LiveVideoPlayerWidget"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#LiveVideoPlayerWidget { background: white; }"_qs);
    const QString link = playableLink(QString::fromStdString(this->model().url.value_or("")));
    m_controller = std::make_unique<VideoPlayerController>(
        VideoPlayerController::network(link, {{u"Referer"_qs, DefaultConfig::playerReferer()}}));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(AssetHelper::commonAppBar(nullptr, {}, this));
    m_player = new AspectStack(m_settings.aspectRatio, this);
    m_player->setObjectName(u"livePlayerArea"_qs);
    m_player->setAttribute(Qt::WA_StyledBackground);
    m_player->setStyleSheet(u"#livePlayerArea { background: black; }"_qs);
    if (QWidget* surface = m_controller->surface()) m_player->addLayer(surface);
    m_error = new QLabel(m_player);
    m_error->setObjectName(u"livePlayerError"_qs);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(u"color: white; background: black;"_qs);
    m_error->hide();
    m_player->addLayer(m_error);
    m_player->addLayer(new Watermark(false, m_player));
    m_poll = pollOverlay(m_player);
    m_player->addLayer(m_poll);
    m_chat = chatOverlay(Qt::AlignRight | Qt::AlignTop, m_player);
    if (m_chat) m_player->addLayer(m_chat);
    if (QWidget* preview = LiveClassPanel::previewTimer(this->model(), m_player))
        m_player->addLayer(preview, Qt::AlignTop | Qt::AlignHCenter);
    column->addWidget(m_player);
    const QString key = classKey();
    column->addWidget(LiveClassPanel::panel(this->model(), key, key, enableChat(), true, this), 1);
    setFullScreen(false);

    connect(m_controller.get(), &VideoPlayerController::valueChanged, this,
            &LiveVideoPlayerWidget::showValue);
    platform::fireAndForget(start(this), u"Live video player"_qs);
}

LiveVideoPlayerWidget::~LiveVideoPlayerWidget() {
    if (m_controller) m_controller->dispose();
}

QCoro::Task<> LiveVideoPlayerWidget::start(QPointer<LiveVideoPlayerWidget> self) {
    VideoPlayerController* video = self->m_controller.get();
    try {
        co_await video->initialize({}, self->m_settings.looping);
    } catch (const std::exception& error) {
        // The error view shows the player's own text; nothing is reported elsewhere.
        dLog(u"Live video player: "_qs + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) co_return;
    if (self->m_settings.autoPlay) video->play();
}

void LiveVideoPlayerWidget::showValue() {
    const VideoPlayerValue& value = m_controller->value();
    m_error->setVisible(value.hasError());
    m_error->setText(value.error);
}

void LiveVideoPlayerWidget::setFullScreen(bool on) {
    m_fullScreen = on;
    m_poll->setVisible(on);
    if (m_chat) m_chat->setVisible(on);
}

QWidget* LiveVideoPlayerWidget::screen(const QVariantMap& args) {
    const auto model = args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>();
    return LiveClassView::screen(u"LiveVideoPlayerScreen"_qs, [model](const ConfigurationModel&) {
        return new LiveVideoPlayerWidget(model);
    });
}

}  // namespace app
