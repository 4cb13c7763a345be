/*
 * Holds a player's picture and its overlay layers in one area, opens the video, and moves the area
 * between this widget and a full-screen window. The constructor attaches the surface, builds the
 * layers and calls startOpening(), which runs openVideo() and may send play right behind it. The
 * answer comes back through opened(). The generation number ties an answer to its source, and
 * m_playSent keeps the automatic play to one per opening, whichever of startOpening(), opened()
 * and releasePlayback() gets there first. While the full-screen window exists, its layout places
 * the area instead of placeArea().
 */
#include "app/ui/video_player/video_player_host.h"

#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/player_keys.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// The picture fitted at the host's aspect ratio, centred, and every layer over the whole area.
class VideoPlayerArea final : public QWidget {
public:
    VideoPlayerArea(VideoPlayerHost* host, QWidget* parent) : QWidget(parent), m_host(host) {
        setObjectName(u"playerArea"_qs);
        // The player's keys answer while the picture has focus: a click or Tab gives it.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(u"#playerArea { background: black; }"_qs);
    }
    void setLayers(std::vector<QWidget*> layers) { m_layers = std::move(layers); }
    // Fits by width first, then by height if that is too tall. At ratio 2, an area of 1000 x 400
    // first gives 1000 x 500, then 800 x 400 placed at x = 100. A ratio of 0 or less fills the
    // area.
    void fit() {
        if (QWidget* surface = m_host->controller().surface()) {
            const double ratio = m_host->aspectRatio();
            int w = width();
            int h = ratio > 0 ? static_cast<int>(w / ratio) : height();
            if (h > height()) {
                h = height();
                w = static_cast<int>(h * ratio);
            }
            surface->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        }
        for (QWidget* layer : m_layers)
            if (layer) layer->setGeometry(rect());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        fit();
    }

private:
    VideoPlayerHost* m_host;
    std::vector<QWidget*> m_layers;
};

// The shared pointer is held by value, so the controller lives through the wait even if the host
// goes. In that case, or when the controller was disposed, done is not called.
QCoro::Task<> openVideo(QPointer<VideoPlayerHost> host, std::shared_ptr<VideoPlayerController> controller,
                        std::chrono::milliseconds startAt, bool looping, std::function<void(bool)> done) {
    bool success = true;
    try {
        co_await controller->initialize(startAt, looping);
    } catch (const VideoPlayerException&) {
        success = false;  // the value carries the text; the controls show it
    }
    if (host && !controller->isDisposed()) done(success);
}

}  // namespace

VideoPlayerHost::VideoPlayerHost(std::shared_ptr<VideoPlayerController> controller,
                                 VideoPlayerSettings settings, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_settings(std::move(settings)) {
    setObjectName(u"VideoPlayerHost"_qs);
    auto* area = new VideoPlayerArea(this, this);
    m_area = area;
    attachSurface();
    std::vector<QWidget*> layers =
        m_settings.overlays ? m_settings.overlays(*this)
                            : std::vector<QWidget*>{new CustomCupertinoControls(QColor(Qt::gray), this)};
    // Each layer is raised in turn, so later ones lie above earlier ones. Null entries are allowed
    // and skipped, here and in fit().
    for (QWidget* layer : layers) {
        if (!layer) continue;
        layer->setParent(area);
        layer->show();
        layer->raise();
    }
    area->setLayers(std::move(layers));
    // Must be set before startOpening(), which reads it to decide whether to play at once.
    m_playbackHeld = m_settings.holdPlayback;
    startOpening();
}

void VideoPlayerHost::attachSurface() {
    auto* area = static_cast<VideoPlayerArea*>(m_area);
    if (QWidget* surface = m_controller->surface()) {
        surface->setParent(area);
        // Under the layers, which were raised over whatever was there.
        surface->lower();
        surface->show();
    }
    // Dropping the old connection first keeps a repeated call from leaving two listeners. The area
    // is fitted again on each change because the aspect ratio may come from the value.
    disconnect(m_valueListener);
    m_valueListener =
        connect(m_controller.get(), &VideoPlayerController::valueChanged, this, [area] { area->fit(); });
    area->fit();
}

void VideoPlayerHost::startOpening() {
    m_opening = false;
    m_playSent = false;
    if (!m_settings.autoInitialize && !m_settings.autoPlay) return;
    QPointer<VideoPlayerHost> self(this);
    // Set before the call, because the open can fail without ever waiting. opened() then clears it
    // during the call, and the play below is not sent.
    m_opening = true;
    const int generation = m_generation;
    // "open" goes out before this returns.
    platform::fireAndForget(openVideo(self, m_controller, m_settings.startAt, m_settings.looping,
                                      [self, generation](bool success) {
                                          if (self && self->m_generation == generation) self->opened(success);
                                      }),
                            u"VideoPlayerHost.initialize"_qs);
    // Not waiting for the open's answer saves a round trip to the first frame: the engine
    // starts as soon as it is ready.
    if (m_settings.autoPlay && !m_playbackHeld && m_opening) {
        m_playSent = true;
        m_controller->play();
    }
}

void VideoPlayerHost::replaceSource(VideoPlayerController::DataSource next,
                                    std::chrono::milliseconds startAt) {
    m_controller->replaceSource(std::move(next));
    // The replaced video's initialize() returns without throwing, so openVideo() would report it
    // as a success. The raised number makes that late callback do nothing.
    ++m_generation;
    m_settings.startAt = startAt;
    startOpening();
}

void VideoPlayerHost::opened(bool success) {
    m_opening = false;
    if (!success || !m_settings.autoPlay || m_playbackHeld || m_playSent) return;
    m_playSent = true;
    m_controller->play();
}

void VideoPlayerHost::releasePlayback() {
    // The hold is cleared whatever follows, so a second call returns here.
    if (!std::exchange(m_playbackHeld, false) || !m_settings.autoPlay || m_playSent) return;
    if (m_controller->isDisposed() || m_controller->value().hasError()) return;
    // Opening or open: a video that failed to open is not tried again.
    if (m_opening || m_controller->value().initialized) {
        m_playSent = true;
        m_controller->play();
    }
}

VideoPlayerHost::~VideoPlayerHost() {
    // The area may be in the full-screen window: it goes with this host.
    if (m_fullScreenWindow) {
        // Taken out first, as deleting the window would delete the area inside it and the delete
        // below would then hit it a second time.
        m_area->setParent(this);
        delete m_fullScreenWindow.data();
    }
    // The layers read this host while they go; they go while it is still whole.
    delete m_area;
}

double VideoPlayerHost::aspectRatio() const {
    // A positive ratio in the settings wins; otherwise the value's own ratio is used.
    if (m_settings.aspectRatio && *m_settings.aspectRatio > 0) return *m_settings.aspectRatio;
    return m_controller->value().aspectRatio();
}

void VideoPlayerHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArea();
}

void VideoPlayerHost::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show asks for focus; later ones leave it where it is.
    if (!std::exchange(m_shown, true)) PlayerKeys::focusWhenShown(this, m_area);
}

void VideoPlayerHost::placeArea() {
    if (!m_fullScreenWindow) m_area->setGeometry(rect());
}

void VideoPlayerHost::enterFullScreen() {
    if (m_fullScreenWindow || !m_settings.allowFullScreen) return;
    auto* window = new platform::Navigator;
    window->setObjectName(u"fullScreenPlayer"_qs);
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Closing the window must not delete it, since the area and its layers are inside.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* page = new QWidget;
    page->setObjectName(u"fullScreenPage"_qs);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_area);
    // Set before the window is shown, so a resize of this host from here on leaves the area to the
    // page's layout.
    m_fullScreenWindow = window;
    (void)window->push(page, u"fullScreenPage"_qs);
    if (QScreen* screen = this->screen()) window->setGeometry(screen->geometry());
    window->showFullScreen();
    // Moving a widget to a new parent hides it, so it has to be shown again.
    m_area->show();
    // The keys follow the picture: Escape there leaves full screen.
    window->activateWindow();
    m_area->setFocus(Qt::OtherFocusReason);
    Q_EMIT fullScreenChanged(true);
}

void VideoPlayerHost::exitFullScreen() {
    if (!m_fullScreenWindow) return;
    QPointer<platform::Navigator> window = m_fullScreenWindow;
    // Cleared before placeArea(), which does nothing while a full-screen window is set.
    m_fullScreenWindow = nullptr;
    m_area->setParent(this);
    m_area->show();
    placeArea();
    window->hide();
    // Deleted later rather than now, because the call may come from an event still being handled
    // inside that window, such as Escape.
    window->deleteLater();
    activateWindow();
    m_area->setFocus(Qt::OtherFocusReason);
    Q_EMIT fullScreenChanged(false);
}

void VideoPlayerHost::toggleFullScreen() {
    if (isFullScreen())
        exitFullScreen();
    else
        enterFullScreen();
}

platform::Navigator* VideoPlayerHost::sheetNavigator() const {
    // The full-screen window covers this host, so sheets have to open on its own navigator to be
    // seen.
    if (m_fullScreenWindow) return m_fullScreenWindow;
    return platform::Navigator::of(this);
}

}  // namespace app
