/*
 * Draws the playback controls over the video and turns taps and drags into controller calls. The
 * handlers change a few flags and the seek offset, then redraw() works out what is visible and
 * what the labels say from these and the controller's fields. The controller's signals lead to the
 * same redraw(), so the picture follows reports as well as taps. Three timers run independently:
 * one hides the controls, one hides the step preview and one sends the gathered seek.
 */
#include "app/screens/system_player/av_player_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/system_player/av_player_controller.h"
#include "app/ui/loading.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// QSlider holds integers, so a fraction of 0..1 is scaled to this many steps. In a two-hour stream
// (7200 s) one step is 7.2 s.
constexpr int kBarSteps = 1000;

// The corner radius is half the side, which makes the square a circle: size 64 gives radius 32 and
// a 32 px icon. The parent must not be null, as its style supplies the icon.
QPushButton* roundButton(const QString& name, QStyle::StandardPixmap icon, int size, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(size, size);
    button->setIconSize(QSize(size / 2, size / 2));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(0,0,0,0.5); border-radius: %1px; }").arg(size / 2));
    return button;
}

// Pads to at least two digits in base 10: 5 becomes "05", while 100 keeps its three digits.
QString twoDigits(long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString AVPlayerControls::formatTime(double seconds) {
    // Negative times count as 0 and fractions are dropped. 3725.9 becomes 3725, which splits into
    // 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as "01:02:05".
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long hours = whole / 3600;
    const long long minutes = (whole % 3600) / 60;
    const long long rest = whole % 60;
    if (hours == 0) return twoDigits(minutes) + u':' + twoDigits(rest);
    return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
}

AVPlayerControls::AVPlayerControls(AVPlayerController& controller, bool seekEnabled,
                                   std::function<void()> toggleFullScreen, bool fullScreen,
                                   std::function<void(bool)> onFullScreenChanged, QWidget* parent)
    : QWidget(parent),
      m_controller(controller),
      m_seekEnabled(seekEnabled),
      m_toggleFullScreen(std::move(toggleFullScreen)),
      m_fullScreen(fullScreen),
      m_onFullScreenChanged(std::move(onFullScreenChanged)) {
    setObjectName(u"avPlayerControls"_qs);

    m_overlay = new QWidget(this);
    m_overlay->setObjectName(u"avControlsOverlay"_qs);
    auto* column = new QVBoxLayout(m_overlay);
    column->setContentsMargins(8, 8, 8, 8);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_fullScreenButton = new QPushButton(m_overlay);
    m_fullScreenButton->setObjectName(u"avFullScreenButton"_qs);
    m_fullScreenButton->setFlat(true);
    m_fullScreenButton->setIcon(fullScreenIcon(m_fullScreenButton, m_fullScreen));
    // The owner's toggle runs before the local flag flips, so the owner has had its turn to switch
    // by the time onFullScreenChanged receives the new mode. Either callback may be empty.
    connect(m_fullScreenButton, &QPushButton::clicked, this, [this] {
        if (m_toggleFullScreen) m_toggleFullScreen();
        m_fullScreen = !m_fullScreen;
        m_fullScreenButton->setIcon(fullScreenIcon(m_fullScreenButton, m_fullScreen));
        if (m_onFullScreenChanged) m_onFullScreenChanged(m_fullScreen);
    });
    top->addWidget(m_fullScreenButton);
    column->addLayout(top);
    column->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    // The spinner and the centre buttons share this row; redraw() shows one or the other depending
    // on isReady.
    m_loading = new Loading(m_overlay);
    middle->addWidget(m_loading);
    m_centre = new QWidget(m_overlay);
    auto* buttons = new QHBoxLayout(m_centre);
    buttons->setSpacing(24);
    auto* back = roundButton(u"avBack10"_qs, QStyle::SP_MediaSeekBackward, 48, m_centre);
    m_centrePlay = roundButton(u"avPlayPause"_qs, QStyle::SP_MediaPlay, 64, m_centre);
    auto* forward = roundButton(u"avForward10"_qs, QStyle::SP_MediaSeekForward, 48, m_centre);
    buttons->addWidget(back);
    buttons->addWidget(m_centrePlay);
    buttons->addWidget(forward);
    connect(back, &QPushButton::clicked, this, [this] { handleSeekTap(-10); });
    connect(forward, &QPushButton::clicked, this, [this] { handleSeekTap(10); });
    middle->addWidget(m_centre);
    middle->addStretch(1);
    column->addLayout(middle);
    column->addStretch(1);

    // Without rewinding m_bar stays null, which is why redraw() tests it first.
    if (m_seekEnabled) {
        m_bar = new QSlider(Qt::Horizontal, m_overlay);
        m_bar->setObjectName(u"avSeekBar"_qs);
        m_bar->setRange(0, kBarSteps);
        // Both handlers turn the step back into a fraction: 250 of 1000 is 0.25. Moving only
        // previews the time; the seek is sent on release, so a drag does not flood the player with
        // seeks.
        connect(m_bar, &QSlider::sliderMoved, this,
                [this](int value) { dragTo(static_cast<double>(value) / kBarSteps); });
        connect(m_bar, &QSlider::sliderReleased, this,
                [this] { dragEnd(static_cast<double>(m_bar->value()) / kBarSteps); });
        column->addWidget(m_bar);
    }
    auto* bottom = new QHBoxLayout;
    m_rowPlay = new QPushButton(m_overlay);
    m_rowPlay->setObjectName(u"avRowPlayPause"_qs);
    m_rowPlay->setFlat(true);
    bottom->addWidget(m_rowPlay);
    m_time = new QLabel(m_overlay);
    m_time->setObjectName(u"avTime"_qs);
    m_time->setStyleSheet(u"color: white;"_qs);
    m_liveBadge = new QLabel(u"LIVE"_qs, m_overlay);
    m_liveBadge->setObjectName(u"avLiveBadge"_qs);
    m_liveBadge->setStyleSheet(u"background: red; color: white; font-weight: bold; padding: 2px 6px;"_qs);
    // One label enters the row. The other stays a hidden child of the overlay, because redraw()
    // writes m_time in both modes.
    bottom->addWidget(m_seekEnabled ? static_cast<QWidget*>(m_time) : m_liveBadge);
    (m_seekEnabled ? static_cast<QWidget*>(m_liveBadge) : m_time)->hide();
    bottom->addStretch(1);
    m_goLive = new QPushButton(u"GO LIVE"_qs, m_overlay);
    m_goLive->setObjectName(u"avGoLive"_qs);
    m_goLive->setStyleSheet(u"color: white; background: red; font-weight: bold; padding: 4px 8px;"_qs);
    connect(m_goLive, &QPushButton::clicked, this, [this] {
        m_controller.jumpToLive();
        showControlsTemporarily();
    });
    bottom->addWidget(m_goLive);
    column->addLayout(bottom);

    // Shared by the centre and the bottom button. The controller updates isPlaying as soon as a
    // command goes out, so the next tap already takes the other branch.
    const auto playOrPause = [this] {
        if (m_controller.isPlaying)
            m_controller.pause();
        else
            m_controller.play();
        showControlsTemporarily();
    };
    connect(m_centrePlay, &QPushButton::clicked, this, playOrPause);
    connect(m_rowPlay, &QPushButton::clicked, this, playOrPause);

    // The preview and the error panel are children of the controls, not of m_overlay, so they can
    // stay on screen after the overlay hides. They sit in no layout and are placed by hand.
    m_preview = new QWidget(this);
    m_preview->setObjectName(u"avSeekPreview"_qs);
    m_preview->setStyleSheet(
        u"#avSeekPreview { background: rgba(0,0,0,0.6); border-radius: 8px; }"
        "QLabel { color: white; }"_qs);
    auto* previewColumn = new QVBoxLayout(m_preview);
    m_previewIcon = new QLabel(m_preview);
    m_previewOffset = new QLabel(m_preview);
    m_previewOffset->setObjectName(u"avSeekPreviewOffset"_qs);
    m_previewOffset->setStyleSheet(u"font-weight: bold;"_qs);
    m_previewTarget = new QLabel(m_preview);
    m_previewTarget->setObjectName(u"avSeekPreviewTarget"_qs);
    for (QLabel* label : {m_previewIcon, m_previewOffset, m_previewTarget}) {
        label->setAlignment(Qt::AlignCenter);
        previewColumn->addWidget(label);
    }

    m_error = new QWidget(this);
    m_error->setObjectName(u"avErrorOverlay"_qs);
    m_error->setStyleSheet(u"#avErrorOverlay { background: rgba(0,0,0,0.7); } QLabel { color: white; }"_qs);
    auto* errorColumn = new QVBoxLayout(m_error);
    auto* errorIcon = new QLabel(m_error);
    errorIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(40, 40));
    errorIcon->setAlignment(Qt::AlignCenter);
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(u"avErrorText"_qs);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    errorColumn->addStretch(1);
    errorColumn->addWidget(errorIcon);
    errorColumn->addWidget(m_errorText);
    errorColumn->addStretch(1);

    connect(&m_controller, &AVPlayerController::changed, this, &AVPlayerControls::redraw);
    connect(&m_controller, &AVPlayerController::playingStateStream, this, &AVPlayerControls::redraw);
    // Must stay last: it calls redraw(), which uses the widgets created above without null checks,
    // apart from m_bar.
    showControlsTemporarily();
}

double AVPlayerControls::end() const {
    // Both fields start at 0, so the result can be 0 before the player has reported anything;
    // redraw() guards its division for that case.
    return m_controller.isLive ? m_controller.seekableEnd : m_controller.duration;
}

double AVPlayerControls::shownPosition() const { return m_dragging ? m_dragValue : m_controller.position; }

void AVPlayerControls::startHideTimer() {
    m_hideTimer.startSingleShot(3s, [this] {
        // Hiding now would take the bar away from under the pointer in a drag longer than three
        // seconds.
        if (m_dragging) return;
        m_controlsVisible = false;
        redraw();
    });
}

void AVPlayerControls::showControlsTemporarily() {
    m_controlsVisible = true;
    startHideTimer();
    redraw();
}

void AVPlayerControls::mousePressEvent(QMouseEvent* event) {
    // A tap anywhere on the video shows the controls; it never hides them.
    showControlsTemporarily();
    // Accepting the press keeps it from travelling on to the parent widget.
    event->accept();
}

void AVPlayerControls::dragTo(double value) {
    m_dragging = true;
    // The dragged time is kept apart from the controller's position, so reports arriving during
    // the drag do not disturb the time shown. With an end of 120 s, a value of 0.25 gives 30 s.
    m_dragValue = value * end();
    showControlsTemporarily();
}

void AVPlayerControls::dragEnd(double value) {
    m_controller.seekTo(value * end());
    // From here the bar and the time follow the controller's position again.
    m_dragging = false;
    redraw();
}

double AVPlayerControls::seekTarget() const {
    // Position 100 with offset +20 in a range of 0 to 110 gives 110; position 5 with offset -10
    // gives 0. The inner max keeps the upper bound from falling below the lower one, for which
    // std::clamp is undefined.
    return std::clamp(m_controller.position + m_seekOffset, m_controller.seekableStart,
                      std::max(m_controller.seekableStart, m_controller.seekableEnd));
}

void AVPlayerControls::handleSeekTap(int step) {
    if (!m_seekEnabled || !m_controller.isReady) return;
    // Steps add up with their sign: three forward taps make 30, and a tap back then leaves 20. An
    // offset of 0 hides the preview, though the timer below still runs.
    m_seekOffset += step;
    m_showSeekPreview = true;
    m_previewTimer.startSingleShot(700ms, [this] {
        m_showSeekPreview = false;
        redraw();
    });
    // One seek for a burst of taps, 800 ms after the last; the timer dies with the controls.
    m_seekDebouncer.startSingleShot(800ms, [this] {
        // The target is worked out from the position at this moment, not at the first tap. The
        // offset may be reset only afterwards, since seekTarget() reads it.
        m_controller.seekTo(seekTarget());
        m_seekOffset = 0;
        redraw();
    });
    showControlsTemporarily();
}

void AVPlayerControls::redraw() {
    m_overlay->setVisible(m_controlsVisible);
    m_loading->setVisible(!m_controller.isReady);
    m_centre->setVisible(m_controller.isReady);
    const QIcon playIcon =
        style()->standardIcon(m_controller.isPlaying ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay);
    m_centrePlay->setIcon(playIcon);
    m_rowPlay->setIcon(playIcon);
    const double last = end();
    const double shown = shownPosition();
    // While the user holds the handle, writing the value would pull it away. Otherwise 30 s of 120
    // s gives 0.25 and step 250, and an end of 0 puts the bar at the start.
    if (m_bar && !m_bar->isSliderDown()) {
        const double fraction = last > 0 ? std::clamp(shown / last, 0.0, 1.0) : 0.0;
        m_bar->setValue(static_cast<int>(std::lround(fraction * kBarSteps)));
    }
    m_time->setText(formatTime(shown) + u" / "_qs + formatTime(last));
    // Measured from the shown position, so it also reacts during a drag. With the edge at 600 the
    // button appears at 585 but not at 590, as a gap of exactly 10 does not count.
    m_goLive->setVisible(m_seekEnabled && m_controller.seekableEnd - shown > 10);

    const bool preview = m_showSeekPreview && m_seekOffset != 0;
    m_preview->setVisible(preview);
    if (preview) {
        m_previewIcon->setPixmap(
            style()
                ->standardIcon(m_seekOffset > 0 ? QStyle::SP_MediaSeekForward : QStyle::SP_MediaSeekBackward)
                .pixmap(28, 28));
        // The sign is written separately, hence the absolute value: an offset of -20 reads "-20s".
        m_previewOffset->setText((m_seekOffset > 0 ? u"+"_qs : u"-"_qs) +
                                 QString::number(std::abs(m_seekOffset)) + u's');
        m_previewTarget->setText(formatTime(seekTarget()));
        layoutPreview();
    }
    m_error->setVisible(m_controller.errorMessage.has_value());
    m_errorText->setText(m_controller.errorMessage.value_or(QString()));
}

void AVPlayerControls::layoutPreview() {
    // The texts have just changed, so the size must be updated before it is used. Forward steps go
    // 40 px from the right edge, backward steps 40 px from the left: 800 wide with a 100 px
    // preview gives x = 660.
    m_preview->adjustSize();
    const int y = (height() - m_preview->height()) / 2;
    const int x = m_seekOffset > 0 ? width() - m_preview->width() - 40 : 40;
    m_preview->move(x, y);
    m_preview->raise();
}

void AVPlayerControls::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // These panels are outside any layout and would keep their old size without this.
    m_overlay->setGeometry(rect());
    m_error->setGeometry(rect());
    if (m_preview->isVisible()) layoutPreview();
}

}  // namespace app
