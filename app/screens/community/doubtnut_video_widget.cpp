/*
 * Plays one answer video from the network and measures the viewing. The constructor stamps the
 * opening time and starts the player. The destructor combines that stamp with the player's last
 * position into one `UpdateAnswerView`, so the statistics leave only once, at the end of the
 * widget's life.
 */
#include "app/screens/community/doubtnut_video_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/community/view_answer_bloc.h"
#include "app/helpers/clock.h"
#include "app/storage/default_config.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"

namespace app {

DoubtnutVideoWidget::DoubtnutVideoWidget(QString videoUrl, QString viewId,
                                         std::shared_ptr<ViewAnswerBloc> bloc, QWidget* parent)
    : QWidget(parent), m_viewId(std::move(viewId)), m_bloc(std::move(bloc)), m_openedAt(Clock::nowUtc()) {
    setObjectName(u"DoubtnutVideoWidget"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Kept as a member besides being handed to the host, because the destructor reads the final
    // position from it.
    m_controller = std::make_shared<VideoPlayerController>(VideoPlayerController::network(
        std::move(videoUrl), {{u"Referer"_qs, DefaultConfig::playerReferer()}}));
    VideoPlayerSettings settings;
    settings.autoInitialize = true;
    settings.autoPlay = true;
    settings.aspectRatio = 16.0 / 9.0;
    settings.looping = false;
    settings.allowFullScreen = true;
    settings.progressIndicatorDelay = std::chrono::seconds(4);
    settings.errorBuilder = [](QWidget* parent, const QString& error) -> QWidget* {
        auto* label = new QLabel(error, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(u"color:white;"_qs);
        return label;
    };
    layout->addWidget(new VideoPlayerHost(m_controller, std::move(settings), this));
}

DoubtnutVideoWidget::~DoubtnutVideoWidget() {
    // The position is read before the player goes.
    const auto& value = m_controller->value();
    // A player that never initialized has no usable position, so a fixed 3 is sent instead.
    const qint64 videoMs = value.initialized ? value.position.count() : 3;
    // Opened at 10:00:00 and destroyed at 10:01:30 gives 90000, pauses included.
    const qint64 engageMs = m_openedAt.msecsTo(Clock::nowUtc());
    // With a null bloc the statistics are dropped, but the player is still disposed.
    if (m_bloc) m_bloc->add(UpdateAnswerView{m_viewId, engageMs, videoMs});
    m_controller->dispose();
}

}  // namespace app
