/*
 * Opens one network video link and shows the outcome in a stacked layout that starts on a loading
 * view. The constructor builds the page and launches an asynchronous open; success adds the player
 * to the stack, failure adds an error view, and the added page becomes current. The widget, the
 * running open and the host share the controller, so the open can outlast the screen. Guarded
 * pointers keep a late result from reaching a destroyed widget.
 */
#include "app/screens/video_player/general_video_player.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/screens/video_player/player_error_view.h"
#include "app/storage/default_config.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/video_player/video_player_host.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Takes its arguments by value because it can resume after the caller has returned; the copies
// live in the coroutine's frame and keep the controller alive until the open ends.
QCoro::Task<> openGeneralVideo(QPointer<GeneralVideoPlayer> screen,
                               std::shared_ptr<VideoPlayerController> controller,
                               std::function<void()> opened, std::function<void(QString)> failed) {
    try {
        co_await controller->initialize();
    } catch (const VideoPlayerException& error) {
        if (screen) failed(QString::fromStdString(error.what()));
        co_return;
    }
    // The screen may have gone while the open was suspended, and its destructor disposes the
    // controller, so both are checked after the wait.
    if (screen && !controller->isDisposed()) opened();
}

}  // namespace

GeneralVideoPlayer::ErrorView GeneralVideoPlayer::thumbnailErrorView(const QString& thumbnail) {
    // The text is captured by value, since the function runs later, when the caller's reference
    // may be gone.
    return [thumbnail](QWidget* parent) -> QWidget* {
        ImageBuilder::Params image;
        image.photo = thumbnail;
        image.aspectRatio = 16.0 / 9.0;
        auto* view = new ImageBuilder(image, parent);
        view->setObjectName(u"thumbnailErrorView"_qs);
        return view;
    };
}

GeneralVideoPlayer::GeneralVideoPlayer(QString videoUrl, bool showAppBar, bool autoPlay, ErrorView errorView,
                                       QWidget* parent)
    : QWidget(parent),
      m_videoUrl(std::move(videoUrl)),
      m_autoPlay(autoPlay),
      m_errorView(std::move(errorView)) {
    setObjectName(u"GeneralVideoPlayer"_qs);
    auto* body = new QWidget;
    m_body = new QStackedLayout(body);
    m_body->addWidget(new Loading(body));
    CustomScaffold::Params frame;
    frame.body = body;
    frame.showAppBar = showAppBar;
    auto* page = new CustomScaffold(std::move(frame), this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page);
    setUp();
}

GeneralVideoPlayer::~GeneralVideoPlayer() {
    // The host goes before the controller it plays is disposed. It is still null when the open
    // never succeeded, and deleting null does nothing.
    delete m_host;
    if (m_controller) m_controller->dispose();
}

// Once per screen: the link opens with the player referer, then the player shows.
void GeneralVideoPlayer::setUp() {
    m_controller = std::make_shared<VideoPlayerController>(
        VideoPlayerController::network(m_videoUrl, {{u"Referer"_qs, DefaultConfig::playerReferer()}}));
    QPointer<GeneralVideoPlayer> self(this);
    platform::fireAndForget(openGeneralVideo(
                                self, m_controller,
                                [self] {
                                    if (self) self->showPlayer();
                                },
                                [self](QString error) {
                                    if (self) self->showFailure(error);
                                }),
                            u"GeneralVideoPlayer.setUp"_qs);
}

void GeneralVideoPlayer::showPlayer() {
    VideoPlayerSettings settings;
    settings.autoPlay = m_autoPlay;
    settings.autoInitialize = true;
    settings.aspectRatio = 16.0 / 9.0;
    settings.allowPlaybackSpeedChanging = true;
    settings.progressIndicatorDelay = std::chrono::seconds(4);
    settings.errorBuilder = &PlayerErrorView::build;
    auto* holder = new QWidget;
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    m_host = new VideoPlayerHost(m_controller, std::move(settings), holder);
    m_host->setMinimumHeight(180);
    fill->addWidget(m_host);
    fill->addStretch(1);
    m_body->addWidget(holder);
    m_body->setCurrentWidget(holder);
}

void GeneralVideoPlayer::showFailure(const QString& error) {
    // No parent is given because the stack takes ownership in addWidget. An empty function, or one
    // that returns null, falls back to the text label.
    QWidget* view = m_errorView ? m_errorView(nullptr) : nullptr;
    if (!view) {
        auto* text = new QLabel(u"Failed to load video: "_qs + error);
        text->setObjectName(u"failureText"_qs);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        view = text;
    }
    m_body->addWidget(view);
    m_body->setCurrentWidget(view);
}

}  // namespace app
