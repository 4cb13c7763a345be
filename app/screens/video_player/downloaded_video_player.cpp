/*
 * Plays a downloaded file in a box at the top of a scrolling page, with the name of the download
 * below. The controller is made from the file path and shared with the host, which builds the
 * overlays from the settings. The box height follows the window through resizeEvent(), and the
 * destructor takes host and controller down in a fixed order.
 */
#include "app/screens/video_player/downloaded_video_player.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/downloads/download_opener.h"
#include "app/screens/player/watermark.h"
#include "app/screens/video_player/player_error_view.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/on_player_seek_controls.h"
#include "app/ui/video_player/video_player_host.h"

namespace app {

int DownloadedVideoPlayer::playerBoxHeight(QSize window) {
    // A 1280 x 720 window gives 480, with fractions cut off; a square or upright one gives the
    // fixed 240.
    return window.width() > window.height() ? static_cast<int>(window.height() / 1.5) : 240;
}

DownloadedVideoPlayer::DownloadedVideoPlayer(QString filePath, DownloadObject download, QWidget* parent)
    : QWidget(parent),
      m_controller(std::make_shared<VideoPlayerController>(VideoPlayerController::file(filePath))) {
    setObjectName(u"DownloadedVideoPlayer"_qs);
    VideoPlayerSettings settings;
    settings.autoPlay = true;
    settings.autoInitialize = true;
    settings.aspectRatio = 16.0 / 9.0;
    settings.looping = false;
    settings.allowFullScreen = true;
    settings.progressIndicatorDelay = std::chrono::seconds(4);
    settings.errorBuilder = &PlayerErrorView::build;
    // A callback, since the controls need the host and its controller, and the host is made only
    // after the settings are filled in.
    settings.overlays = [](VideoPlayerHost& host) {
        return std::vector<QWidget*>{new Watermark(false),
                                     new CustomCupertinoControls(QColor(Qt::gray), &host),
                                     new OnPlayerSeekControls(&host.controller())};
    };

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_box = new QWidget(list);
    m_box->setObjectName(u"playerBox"_qs);
    auto* boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_host = new VideoPlayerHost(m_controller, std::move(settings), m_box);
    boxLayout->addWidget(m_host);
    column->addWidget(m_box);
    column->addSpacing(20);
    auto* name = new QLabel(QString::fromStdString(download.name), list);
    name->setObjectName(u"downloadName"_qs);
    name->setWordWrap(true);
    name->setContentsMargins(12, 0, 12, 0);
    column->addWidget(name);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);

    CustomScaffold::Params frame;
    frame.body = scroll;
    auto* page = new CustomScaffold(std::move(frame), this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page);
}

DownloadedVideoPlayer::~DownloadedVideoPlayer() {
    // The controls go first, then the video.
    delete m_host;
    m_controller->dispose();
}

void DownloadedVideoPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measured on the whole window rather than this widget, so that the window's orientation
    // decides the height.
    m_box->setFixedHeight(playerBoxHeight(window()->size()));
}

}  // namespace app
