/*
 * Plays one video on a page, with a loading indicator until it is ready and a badge after a tap.
 * The constructor starts initPlayer(), which creates the video controller, waits for it, then
 * plays and subscribes videoListener(). That listener keeps m_isPlaying in step with the player
 * and asks for the next page near the end. Taps go through togglePlayPause(), whose timer drives
 * stepBadge(); the badge widget reads the page's state when it paints. placeSurface() positions
 * the surface, the indicator and the badge.
 */
#include "app/screens/shorts/shorts_player.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "app/base/logging_helper.h"
#include "app/screens/shorts/shorts_page_controller.h"
#include "app/ui/loading.h"
#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using namespace std::chrono_literals;

constexpr auto kBadgeFade = 600ms;
constexpr auto kBadgeHold = 600ms;
constexpr auto kTurnBeforeEnd = 300ms;
constexpr auto kTurnDuration = 500ms;

// The play or pause badge, over the video surface.
class ShortsBadgeLayer : public QWidget {
public:
    explicit ShortsBadgeLayer(ShortsPlayer* page) : QWidget(page), m_page(page) {
        setObjectName(u"shortsBadge"_qs);
        // Taps must reach the page below, whose mousePressEvent() toggles playback.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_page->showBadge()) return;
        const double progress = std::clamp(m_page->badgeProgress(), 0.0, 1.0);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(progress);
        // The circle grows with the fade: 56 px at progress 0, 68 at 0.5 and 80 at 1.
        const int size = static_cast<int>(80 * (0.7 + 0.3 * progress));
        const QRect badge((width() - size) / 2, (height() - size) / 2, size, size);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawEllipse(badge);
        const QIcon icon =
            style()->standardIcon(m_page->isPlaying() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay);
        icon.paint(&painter, badge.adjusted(size / 4, size / 4, -size / 4, -size / 4));
    }

private:
    ShortsPlayer* m_page;
};

}  // namespace

ShortsPlayer::ShortsPlayer(QString videoUrl, QString referer, ShortsPageController* pageController,
                           QWidget* parent)
    : QWidget(parent),
      m_videoUrl(std::move(videoUrl)),
      m_referer(std::move(referer)),
      m_pageController(pageController) {
    setObjectName(u"ShortsPlayer"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#ShortsPlayer { background: black; }"_qs);
    m_loading = new Loading(this);
    m_badge = new ShortsBadgeLayer(this);
    // This comes last because a QCoro task runs at once up to its first suspension, and that part
    // already uses m_badge.
    platform::fireAndForget(initPlayer(this), u"ShortsPlayer"_qs);
}

ShortsPlayer::~ShortsPlayer() {
    if (m_controller) {
        // Disconnected first, so that a value change caused by pause() cannot call into a page
        // being destroyed.
        m_controller->disconnect(this);
        m_controller->pause();
        m_controller->dispose();
    }
}

// The page can be deleted while initialize() is awaited, so it comes as a QPointer and is checked
// before it is used again. A failed start is logged and leaves the loading indicator showing.
QCoro::Task<> ShortsPlayer::initPlayer(QPointer<ShortsPlayer> self) {
    auto controller = std::make_unique<VideoPlayerController>(
        VideoPlayerController::network(self->m_videoUrl, {{u"Referer"_qs, self->m_referer}}));
    VideoPlayerController* video = controller.get();
    self->m_controller = std::move(controller);
    if (QWidget* surface = video->surface()) {
        surface->setParent(self);
        surface->setAttribute(Qt::WA_TransparentForMouseEvents);
        surface->lower();
        surface->show();
        self->m_badge->raise();
    }
    try {
        co_await video->initialize();
    } catch (const std::exception& error) {
        dLog(u"ShortsPlayer init error: "_qs + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) co_return;
    video->play();
    connect(video, &VideoPlayerController::valueChanged, self,
            [page = self.data()] { page->videoListener(); });
    // Set before placeSurface(), which gives the surface an empty rectangle until then.
    self->m_initialized = true;
    self->m_loading->hide();
    self->placeSurface();
}

void ShortsPlayer::videoListener() {
    if (!m_controller) return;
    const VideoPlayerValue& value = m_controller->value();
    // Without the zero check, a duration still at 0 would count as reached. A 15 s video asks at
    // 14.7 s, and m_turnAsked limits this to one request in the page's life.
    if (value.duration.count() != 0 && value.position >= value.duration - kTurnBeforeEnd && !m_turnAsked) {
        // On the last page nextPage has nowhere to go: the video stays at its end.
        m_turnAsked = true;
        if (m_pageController) m_pageController->nextPage(kTurnDuration);
    }
    if (value.playing != m_isPlaying) {
        m_isPlaying = value.playing;
        m_badge->update();
    }
    placeSurface();
}

void ShortsPlayer::togglePlayPause() {
    if (!m_controller) return;
    if (m_controller->value().playing) {
        m_controller->pause();
        // Set here as well, so the badge shows the new state at once; after pausing that is the
        // play icon.
        m_isPlaying = false;
    } else {
        m_controller->play();
        m_isPlaying = true;
    }
    m_showBadge = true;
    // A tap during an earlier fade restarts it from 0.
    m_badgeStart = TimerSeam::now();
    m_badgeProgress = 0;
    m_badgeTimer.startPeriodic(16ms, [this] { stepBadge(); });
    m_badge->update();
}

void ShortsPlayer::stepBadge() {
    // In over 600 ms, held 600 ms, out over 600 ms, then gone.
    const auto elapsed = TimerSeam::now() - m_badgeStart;
    // At 300 ms progress is 0.5, from 600 to 1200 it is 1, at 1500 it is 0.5 again, and at 1800
    // the timer stops.
    if (elapsed < kBadgeFade) {
        m_badgeProgress = double(elapsed.count()) / kBadgeFade.count();
    } else if (elapsed < kBadgeFade + kBadgeHold) {
        m_badgeProgress = 1;
    } else if (elapsed < 2 * kBadgeFade + kBadgeHold) {
        m_badgeProgress = 1 - double((elapsed - kBadgeFade - kBadgeHold).count()) / kBadgeFade.count();
    } else {
        m_badgeProgress = 0;
        m_showBadge = false;
        m_badgeTimer.stop();
    }
    m_badge->update();
}

void ShortsPlayer::mousePressEvent(QMouseEvent* event) {
    togglePlayPause();
    event->accept();
}

void ShortsPlayer::placeSurface() {
    m_badge->setGeometry(rect());
    m_loading->move((width() - m_loading->width()) / 2, (height() - m_loading->height()) / 2);
    if (!m_controller || !m_controller->surface()) return;
    QWidget* surface = m_controller->surface();
    if (!m_initialized) {
        surface->setGeometry(0, 0, 0, 0);
        return;
    }
    // Cover the page: the picture's ratio, as large as needed for both sides, centred and cropped.
    const double ratio = m_controller->value().aspectRatio();
    int w = width();
    int h = static_cast<int>(w / ratio);
    // A 16:9 picture on a 400 by 800 page would be only about 225 high, so it becomes 1422 by 800
    // at x -511.
    if (h < height()) {
        h = height();
        w = static_cast<int>(h * ratio);
    }
    surface->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void ShortsPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSurface();
}

// Pausing here has no counterpart on show; togglePlayPause() is the way back to playing.
void ShortsPlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_controller) m_controller->pause();
}

}  // namespace app
