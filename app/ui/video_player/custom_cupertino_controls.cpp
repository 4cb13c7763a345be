/*
 * Lays playback controls over a video and keeps them in step with the attached host's controller.
 * A value change goes through updateState, which stores a snapshot and lets redraw derive icons,
 * texts and visibility from it; taps and keys call the controller, and their effect comes back
 * along that path. Separately, setControlsHidden fades the bars and the centred button, driven by
 * single-shot timers for the first show, idle hiding and the return after a full-screen switch.
 * The speed and options sheets run as coroutines, with the hide timer stopped while they are open.
 */
#include "app/ui/video_player/custom_cupertino_controls.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/on_player_controls_bloc.h"
#include "app/ui/video_player/playback_speed_dialog.h"
#include "app/ui/video_player/player_keys.h"
#include "app/ui/video_player/video_player_host.h"
#include "app/ui/video_player/video_progress_bar.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

using std::chrono::milliseconds;

QToolButton* controlsButton(const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The name is kept as a property on the button and serves as a memo: redraw calls this at every
// value change, and an unchanged name leaves the icon alone. The picture itself comes from the
// style's standard icon.
void setControlsIcon(QToolButton* button, const QString& name, QStyle::StandardPixmap fallback) {
    if (button->property("iconName").toString() == name) return;
    button->setProperty("iconName", name);
    button->setIcon(button->style()->standardIcon(fallback));
}

// The full-screen glyph: four corners pointing out, or in to leave full screen. The style has no
// such icon (its window buttons read as something else).
QIcon fullScreenIcon(bool exit) {
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int near = 8, far = 36, arm = 10;
    // Each corner is three points, arm end, bend, arm end, with dx and dy pointing towards the
    // middle. For the top left corner, entering draws (8,18), (8,8), (18,8). Leaving moves the
    // bend to (18,18) and flips the arms, which gives (18,8), (18,18), (8,18).
    for (const QPoint corner : {QPoint(near, near), QPoint(far, near), QPoint(far, far), QPoint(near, far)}) {
        const int dx = corner.x() == near ? 1 : -1;
        const int dy = corner.y() == near ? 1 : -1;
        // Leaving: the corner's bend sits inside, the arms point out.
        const QPoint bend = exit ? corner + QPoint(dx * arm, dy * arm) : corner;
        const int sx = exit ? -dx : dx, sy = exit ? -dy : dy;
        painter.drawPolyline(QPolygon{bend + QPoint(0, sy * arm), bend, bend + QPoint(sx * arm, 0)});
    }
    return QIcon(pixmap);
}

// Fades `widget` to `opacity` in 300 ms (the state flips at once; only the look follows); a fade
// still running stops where it is. With `hideWhenFaded` a part that faded out is hidden, so that
// what changes in it while nobody sees it (the times, the seek bar) repaints nothing: each repaint
// over the picture composes the whole window again.
void fadeTo(QWidget* widget, double opacity, bool hideWhenFaded) {
    // One effect per widget is reused, so a new fade picks up the opacity the last one reached.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(1.0);
        widget->setGraphicsEffect(effect);
    }
    for (auto* running : widget->findChildren<QPropertyAnimation*>(u"fade"_qs, Qt::FindDirectChildrenOnly))
        running->stop();
    // A hidden widget has to be shown before its fade in, or the animation would run unseen.
    if (hideWhenFaded && opacity > 0) widget->show();
    // No start value is set, so the animation begins at the current opacity. A fade out
    // interrupted at 0.4 turns round and climbs from 0.4 to 1.0, without a jump.
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setObjectName(u"fade"_qs);
    animation->setDuration(300);
    animation->setEndValue(opacity);
    // The signal comes only when the animation reaches its end. A fade out that is stopped halfway
    // does not emit it, so it cannot hide a part that is being shown again.
    if (hideWhenFaded && opacity <= 0)
        QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget] { widget->hide(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Lets the user pick a speed and applies it. The pointers are guarded because the controls or the
// host may be destroyed while the dialog is open; both are tested again after the wait. A dialog
// closed without a choice leaves the speed alone but still runs `afterwards`.
QCoro::Task<> chooseSpeed(QPointer<CustomCupertinoControls> self, QPointer<VideoPlayerHost> host,
                          std::function<void()> afterwards) {
    platform::Navigator* navigator = host ? host->sheetNavigator() : nullptr;
    if (!navigator) co_return;
    const double current = host->controller().value().speed;
    const std::optional<double> chosen =
        co_await PlaybackSpeedDialog::show(*navigator, CustomCupertinoControls::speeds(), current);
    if (!self || !host) co_return;
    if (chosen) host->controller().setPlaybackSpeed(*chosen);
    afterwards();
}

// Turns the options into sheet actions and waits until the sheet is closed. `afterwards` runs
// without any check here, so the callback passed in has to test for itself whether its controls
// still exist.
QCoro::Task<> showOptionList(QPointer<VideoPlayerHost> host, std::vector<OptionItem> options,
                             std::function<void()> afterwards) {
    platform::Navigator* navigator = host ? host->sheetNavigator() : nullptr;
    if (!navigator) co_return;
    std::vector<ActionSheet::Action> actions;
    for (OptionItem& option : options) {
        ActionSheet::Action action;
        action.label = option.title;
        action.iconName = option.iconName;
        action.onTap = [tap = option.onTap, navigator = QPointer<platform::Navigator>(navigator)] {
            if (!tap || !navigator) return;
            // The top route is read at the moment of the tap, when the sheet is up, and not while
            // the list is being built.
            tap(navigator->topRoute());
        };
        actions.push_back(std::move(action));
    }
    auto* sheet = new ActionSheet(std::nullopt, std::move(actions), true);
    co_await platform::showBottomSheet(*navigator, sheet, true, u"playerOptions"_qs);
    afterwards();
}

}  // namespace

// The list is a function-local static, so the reference stays valid while chooseSpeed is suspended
// on the dialog.
const std::vector<double>& CustomCupertinoControls::speeds() {
    static const std::vector<double> offered{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
    return offered;
}

// Whole seconds are cut off, not rounded, and negative times count as zero. For example, 3725900
// ms is 3725 s: 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "01:02:05". With 125 s
// the hours are 0 and the text is "02:05".
QString CustomCupertinoControls::formatDuration(milliseconds duration) {
    const std::int64_t total = std::max<std::int64_t>(0, duration.count() / 1000);
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    const auto two = [](std::int64_t n) { return QString::number(n).rightJustified(2, u'0'); };
    QString text = two(minutes) + u':' + two(seconds);
    if (hours != 0) text = two(hours) + u':' + text;
    return text;
}

CustomCupertinoControls::CustomCupertinoControls(QColor barColor, VideoPlayerHost* host, QWidget* parent)
    : QWidget(parent), m_barColor(barColor) {
    setObjectName(u"CustomCupertinoControls"_qs);
    setMouseTracking(true);
    // The widgets must exist before a host is attached, because setHost ends up in redraw, which
    // uses them without null checks.
    build();
    setHost(host);
}

CustomCupertinoControls::~CustomCupertinoControls() { release(); }

// Creates the widget tree and its connections once; what shows and what it says is left to redraw.
// Everything but the error view lives in m_content, so an error can swap out the whole set by
// hiding one widget.
void CustomCupertinoControls::build() {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    // Mouse tracking is set per widget. Without it here and on the centre area, moves over them
    // with no button held would not be reported, and the controls would not come up.
    m_content->setMouseTracking(true);
    stack->addWidget(m_content);
    const QString bar = u"background: %1; border-radius: 10px;"_qs.arg(m_barColor.name(QColor::HexArgb));

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(8, 8, 8, 8);
    m_topBar = new QWidget(m_content);
    m_topBar->setObjectName(u"topBar"_qs);
    auto* top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(0, 0, 0, 0);
    m_fullScreenButton = controlsButton(u"fullScreenButton"_qs, m_topBar);
    m_fullScreenButton->setStyleSheet(bar);
    m_muteButton = controlsButton(u"muteButton"_qs, m_topBar);
    m_muteButton->setStyleSheet(bar);
    top->addWidget(m_fullScreenButton);
    top->addStretch(1);
    top->addWidget(m_muteButton);
    column->addWidget(m_topBar);

    auto* centre = new QWidget(m_content);
    centre->setMouseTracking(true);
    auto* middle = new QVBoxLayout(centre);
    m_centrePlay = controlsButton(u"centrePlayButton"_qs, centre);
    m_centrePlay->setIconSize(QSize(36, 36));
    m_centrePlay->setStyleSheet(
        u"background: %1; border-radius: 30px; padding: 12px;"_qs.arg(m_barColor.name(QColor::HexArgb)));
    auto* busy = new QProgressBar(centre);
    busy->setObjectName(u"bufferingIndicator"_qs);
    // An empty range makes the progress bar show endless activity instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(60, 6);
    m_bufferingIndicator = busy;
    middle->addStretch(1);
    middle->addWidget(m_centrePlay, 0, Qt::AlignCenter);
    middle->addWidget(m_bufferingIndicator, 0, Qt::AlignCenter);
    middle->addStretch(1);
    column->addWidget(centre, 1);

    m_bottomBar = new QWidget(m_content);
    m_bottomBar->setObjectName(u"bottomBar"_qs);
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background on the bar itself, so the child widgets do not each get
    // a rounded box.
    m_bottomBar->setStyleSheet(u"#bottomBar { "_qs + bar + u" } QLabel { color: white; }"_qs);
    auto* bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(6, 2, 6, 2);
    m_playPause = controlsButton(u"playPauseButton"_qs, m_bottomBar);
    m_elapsed = new QLabel(m_bottomBar);
    m_elapsed->setObjectName(u"elapsedTime"_qs);
    m_seekBar = new VideoProgressBar(m_bottomBar);
    m_remaining = new QLabel(m_bottomBar);
    m_remaining->setObjectName(u"remainingTime"_qs);
    m_speedButton = controlsButton(u"speedButton"_qs, m_bottomBar);
    m_speedButton->setText(u"Speed"_qs);
    m_speedButton->setProperty("iconName", u"speed"_qs);
    m_optionsButton = controlsButton(u"optionsButton"_qs, m_bottomBar);
    m_optionsButton->setText(u"\u22ef"_qs);
    m_optionsButton->setProperty("iconName", u"more"_qs);
    m_liveLabel = new QLabel(u"LIVE"_qs, m_bottomBar);
    m_liveLabel->setObjectName(u"liveLabel"_qs);
    bottom->addWidget(m_playPause);
    bottom->addWidget(m_elapsed);
    bottom->addWidget(m_seekBar, 1);
    bottom->addWidget(m_remaining);
    bottom->addWidget(m_speedButton);
    bottom->addWidget(m_optionsButton);
    // With the seek bar visible its stretch of 1 takes the spare width. For a live video the seek
    // bar is hidden, and this spacer pushes the label to the right edge.
    bottom->addStretch(0);
    bottom->addWidget(m_liveLabel);
    column->addWidget(m_bottomBar);

    connect(m_fullScreenButton, &QToolButton::clicked, this, [this] { onFullScreenTap(); });
    connect(m_muteButton, &QToolButton::clicked, this, [this] { onMuteTap(); });
    connect(m_centrePlay, &QToolButton::clicked, this, [this] { playPause(); });
    connect(m_playPause, &QToolButton::clicked, this, [this] { playPause(); });
    connect(m_speedButton, &QToolButton::clicked, this, [this] { onSpeedTap(); });
    connect(m_optionsButton, &QToolButton::clicked, this, [this] { onOptionsTap(); });
    m_seekBar->onPressed = [this] { m_hideTimer.stop(); };
    // While a drag lasts the hide timer stays off, and m_dragging makes redraw take the centred
    // play button out of the picture.
    m_seekBar->onDragStart = [this] {
        m_dragging = true;
        m_hideTimer.stop();
        redraw();
    };
    m_seekBar->onSeek = [this](milliseconds at) {
        if (m_host) m_host->controller().seekTo(at);
    };
    m_seekBar->onDragEnd = [this] {
        m_dragging = false;
        startHideTimer();
        redraw();
    };
    // Matches the initial m_controlsHidden of true: invisible and letting the mouse through. The
    // effects are created at 0.0 here because fadeTo would otherwise add one at 1.0, and the first
    // fade in would have nothing to fade.
    for (QWidget* part : {static_cast<QWidget*>(m_topBar), static_cast<QWidget*>(m_bottomBar),
                          static_cast<QWidget*>(m_centrePlay)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        auto* effect = new QGraphicsOpacityEffect(part);
        effect->setOpacity(0.0);
        part->setGraphicsEffect(effect);
    }
    // The bars start hidden, and keep their place while hidden: the centred button stays put.
    for (QWidget* bar : {m_topBar, m_bottomBar}) {
        QSizePolicy policy = bar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(policy);
        bar->hide();
    }
}

// Safe order matters here: release needs the old m_host, so it runs before the pointer changes. A
// null host leaves the controls detached, and setting the same host again does nothing.
void CustomCupertinoControls::setHost(VideoPlayerHost* host) {
    if (host == m_host) return;
    release();
    m_host = host;
    if (!m_host) return;
    listenToController();
    connect(m_host, &VideoPlayerHost::fullScreenChanged, this, [this] { redraw(); });
    PlayerKeys::Actions keys;
    keys.playPause = [this] { playPause(); };
    keys.seekBy = [this](int steps) { return seekByKey(steps); };
    // The result tells the caller whether there was a full screen to leave.
    keys.leaveFullScreen = [this] {
        if (!m_host || !m_host->isFullScreen()) return false;
        onFullScreenTap();
        return true;
    };
    keys.focusIn = [this] {
        // A full-screen switch moves the focus along; its own timer brings the controls back.
        if (!m_controlsHidden || m_expandCollapseTimer.isActive()) return;
        setControlsHidden(false);
        if (m_latestValue.playing) startHideTimer();
    };
    m_keys = new PlayerKeys(m_host->playerArea(), std::move(keys), this);
    // Fills m_latestValue from the new controller, which the check for a playing video below
    // relies on.
    updateState();
    // The hide timer already runs before the controls first appear: shown after 200 ms, they go at
    // 3000 ms counted from attaching. Without playback or autoplay no timer starts, and they stay
    // up.
    if (m_latestValue.playing || m_host->settings().autoPlay) startHideTimer();
    m_initTimer.startSingleShot(kInitDelay, [this] { setControlsHidden(false); });
}

void CustomCupertinoControls::listenToController() {
    // Drops an earlier connection first, so that one value change does not run updateState twice.
    if (m_listener) disconnect(m_listener);
    m_listener =
        connect(&m_host->controller(), &VideoPlayerController::valueChanged, this, [this] { updateState(); });
}

// Undoes what setHost attached, and serves the destructor too. The controller is a different
// sender from the host, so its connection is dropped separately. The key handler goes as well,
// since its callbacks capture this object and it was made for the old host's player area.
void CustomCupertinoControls::release() {
    delete m_keys;
    m_keys = nullptr;
    if (m_listener) disconnect(m_listener);
    m_listener = {};
    if (m_host) disconnect(m_host, nullptr, this, nullptr);
    m_hideTimer.stop();
    m_expandCollapseTimer.stop();
    m_initTimer.stop();
}

// Without a configured delay the indicator follows the buffering flag directly. With one, say 500
// ms, the first buffering value creates the timer, and later values of the same stall find it
// there and do not restart the wait. When buffering ends the timer is dropped, so the next stall
// starts counting afresh.
void CustomCupertinoControls::updateState() {
    if (!m_host) return;
    const VideoPlayerValue& value = m_host->controller().value();
    const std::optional<milliseconds> delay = m_host->settings().progressIndicatorDelay;
    if (!delay) {
        m_showBufferingIndicator = value.buffering;
    } else if (!value.buffering) {
        m_bufferingTimer.reset();
        m_showBufferingIndicator = false;
    } else if (!m_bufferingTimer) {
        m_bufferingTimer = std::make_unique<TimerSeam>();
        m_bufferingTimer->startSingleShot(*delay, [this] {
            m_showBufferingIndicator = true;
            redraw();
        });
    }
    m_latestValue = value;
    redraw();
}

bool CustomCupertinoControls::finished() const {
    // The lower bound of one second matters before the length is known: position and duration are
    // then both 0, and the first test alone would call the video finished and offer a replay.
    return m_latestValue.position >= m_latestValue.duration &&
           m_latestValue.duration >= std::chrono::seconds(1);
}

// Brings every widget in line with the snapshot, the settings and the host's full-screen state. It
// can be called at any time and as often as needed; without a host it does nothing.
void CustomCupertinoControls::redraw() {
    if (!m_host) return;
    const VideoPlayerValue& value = m_latestValue;
    const VideoPlayerSettings& settings = m_host->settings();
    if (value.hasError()) {
        // The error view is built once and kept while the error lasts. A missing builder, or one
        // that returns null, gives the plain mark.
        if (!m_errorView) {
            m_errorView = settings.errorBuilder ? settings.errorBuilder(this, value.error) : nullptr;
            if (!m_errorView) {
                auto* mark = new QLabel(u"!"_qs, this);
                mark->setObjectName(u"errorMark"_qs);
                mark->setAlignment(Qt::AlignCenter);
                mark->setStyleSheet(u"color: white; font-size: 42px; font-weight: bold;"_qs);
                m_errorView = mark;
            }
            layout()->addWidget(m_errorView);
        }
        m_content->hide();
        m_errorView->show();
        return;
    }
    if (m_errorView) {
        // The pointer is cleared at once although the widget dies later, so a following error
        // builds a new view.
        m_errorView->deleteLater();
        m_errorView = nullptr;
    }
    m_content->show();

    m_fullScreenButton->setVisible(settings.allowFullScreen);
    const bool fullScreen = m_host->isFullScreen();
    const QString fullScreenName = fullScreen ? u"fullscreen_exit"_qs : u"fullscreen"_qs;
    // Comparing names first avoids drawing the glyph again at each position change.
    if (m_fullScreenButton->property("iconName").toString() != fullScreenName) {
        m_fullScreenButton->setProperty("iconName", fullScreenName);
        m_fullScreenButton->setIcon(fullScreenIcon(fullScreen));
        m_fullScreenButton->setToolTip(fullScreen ? u"Exit full screen"_qs : u"Full screen"_qs);
    }
    if (value.volume > 0)
        setControlsIcon(m_muteButton, u"volume_up"_qs, QStyle::SP_MediaVolume);
    else
        setControlsIcon(m_muteButton, u"volume_off"_qs, QStyle::SP_MediaVolumeMuted);

    if (value.playing)
        setControlsIcon(m_playPause, u"pause"_qs, QStyle::SP_MediaPause);
    else
        setControlsIcon(m_playPause, u"play"_qs, QStyle::SP_MediaPlay);
    setControlsIcon(m_centrePlay, finished() ? u"replay"_qs : u"play"_qs,
                    finished() ? QStyle::SP_BrowserReload : QStyle::SP_MediaPlay);
    // This visibility is independent of the fade: the button can be visible here and still be
    // fully transparent while the controls are hidden.
    m_centrePlay->setVisible(!m_showBufferingIndicator && !value.playing && !m_dragging);
    m_bufferingIndicator->setVisible(m_showBufferingIndicator);

    const bool live = settings.isLive;
    m_elapsed->setVisible(!live);
    m_seekBar->setVisible(!live);
    m_remaining->setVisible(!live);
    m_speedButton->setVisible(!live && settings.allowPlaybackSpeedChanging);
    // Whether there are options is known only by asking, so this callback runs at each redraw and
    // once more on the tap.
    const bool hasOptions = settings.additionalOptions && !settings.additionalOptions(this).empty();
    m_optionsButton->setVisible(!live && hasOptions);
    m_liveLabel->setVisible(live);
    if (!live) {
        m_elapsed->setText(formatDuration(value.position));
        // The remaining time counts down: at 65 s of 125 s it reads "-01:00". A position past the
        // end gives a negative difference, which formatDuration turns into zero.
        m_remaining->setText(u"-"_qs + formatDuration(value.duration - value.position));
        m_seekBar->setTimes(value.position, value.bufferedEnd, value.duration);
    }
}

void CustomCupertinoControls::setControlsHidden(bool hidden) {
    // Asking for the current state again must not start a new fade; pointer moves do so
    // constantly.
    if (hidden == m_controlsHidden) return;
    m_controlsHidden = hidden;
    for (QWidget* part : {static_cast<QWidget*>(m_topBar), static_cast<QWidget*>(m_bottomBar),
                          static_cast<QWidget*>(m_centrePlay)}) {
        // Hidden parts let the mouse through, so a tap on their place reaches the controls widget
        // and brings them back instead of pressing an unseen button. This switches at once, ahead
        // of the fade.
        part->setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
        // The centred button's own visibility follows the video (redraw).
        fadeTo(part, hidden ? 0.0 : 1.0, part != m_centrePlay);
    }
}

void CustomCupertinoControls::startHideTimer() {
    m_hideTimer.startSingleShot(kHideDelay, [this] {
        // A pointer resting on a bar is about to press it: hidden, the press would only bring the
        // controls back.
        if (m_topBar->underMouse() || m_bottomBar->underMouse()) {
            // Waits another full delay and looks again, for as long as the pointer stays on a bar.
            startHideTimer();
            return;
        }
        setControlsHidden(true);
    });
}

// Despite its name this is a toggle: visible controls are hidden and get no timer, hidden ones are
// shown and get one. Callers that need a certain outcome have to set the state beforehand, as
// onFullScreenTap does.
void CustomCupertinoControls::cancelAndRestartTimer() {
    m_hideTimer.stop();
    setControlsHidden(!m_controlsHidden);
    if (!m_controlsHidden) startHideTimer();
}

// A pointer moving over the player brings the controls up and keeps them a while; it never
// hides them, so a moving mouse does not make them flicker.
void CustomCupertinoControls::showAndRestartTimer() {
    m_hideTimer.stop();
    setControlsHidden(false);
    startHideTimer();
}

// During playback a tap toggles the controls. With the video paused it only ever shows them, and
// no timer is started, so they stay.
void CustomCupertinoControls::centreTap() {
    if (m_latestValue.playing) {
        cancelAndRestartTimer();
        return;
    }
    m_hideTimer.stop();
    setControlsHidden(false);
}

// Covers three cases. A playing video is paused and its controls stay up; an initialized one
// plays, from the start if it had finished; any other is initialized first and then played.
void CustomCupertinoControls::playPause() {
    if (!m_host) return;
    VideoPlayerController& controller = m_host->controller();
    const bool wasFinished = finished();
    if (controller.value().playing) {
        setControlsHidden(false);
        m_hideTimer.stop();
        controller.pause();
        return;
    }
    cancelAndRestartTimer();
    if (controller.value().initialized) {
        if (wasFinished) controller.seekTo(milliseconds{0});
        controller.play();
        return;
    }
    const std::shared_ptr<VideoPlayerController> shared = m_host->sharedController();
    const VideoPlayerSettings& settings = m_host->settings();
    platform::fireAndForget(
        [](std::shared_ptr<VideoPlayerController> player, milliseconds at, bool loop) -> QCoro::Task<> {
            try {
                co_await player->initialize(at, loop);
            } catch (const VideoPlayerException&) {
                co_return;  // the value carries the text, which replaces the controls
            }
            player->play();
        }(shared, settings.startAt, settings.looping),
        u"CustomCupertinoControls.play"_qs);
}

// A key's step is what the seek bar would give: none while live or before the duration is known.
bool CustomCupertinoControls::seekByKey(int steps) {
    if (!m_host || m_host->settings().isLive || m_latestValue.hasError()) return false;
    VideoPlayerController& controller = m_host->controller();
    const milliseconds duration = controller.value().duration;
    if (!controller.value().initialized || duration.count() <= 0) return false;
    // A step is one percent of the length: in a 200 s video, steps = -1 gives 200000 * -1 / 100 =
    // -2000 ms. Multiplying before dividing keeps short videos from losing the step to integer
    // division.
    controller.seekTo(controller.value().position + duration * steps / 100);
    // The new time shows; a paused player keeps its controls up, as a pause does.
    m_hideTimer.stop();
    setControlsHidden(false);
    if (m_latestValue.playing) startHideTimer();
    return true;
}

// The order counts. The timer's callback toggles, so the controls must be hidden first for it to
// show them 300 ms later. It is also running before the switch, which is what the focusIn handler
// checks to leave the controls alone.
void CustomCupertinoControls::onFullScreenTap() {
    if (!m_host) return;
    setControlsHidden(true);
    m_expandCollapseTimer.startSingleShot(kExpandCollapseDelay, [this] { cancelAndRestartTimer(); });
    m_host->toggleFullScreen();
}

void CustomCupertinoControls::onMuteTap() {
    if (!m_host) return;
    cancelAndRestartTimer();
    VideoPlayerController& controller = m_host->controller();
    // Muting remembers the volume for the next tap: 0.8 is saved, set to 0, then restored to 0.8.
    // A video that was silent before any mute here has nothing saved and goes to 0.5.
    if (controller.value().volume != 0) {
        m_savedVolume = controller.value().volume;
        controller.setVolume(0);
    } else {
        controller.setVolume(m_savedVolume.value_or(0.5));
    }
}

void CustomCupertinoControls::onSpeedTap() {
    if (!m_host) return;
    // Keeps the controls up while the dialog is open. The guarded pointer lets the callback find
    // out that the controls have since been destroyed; a paused video gets no new timer.
    m_hideTimer.stop();
    QPointer<CustomCupertinoControls> self(this);
    platform::fireAndForget(chooseSpeed(self, m_host,
                                        [self] {
                                            if (self && self->m_latestValue.playing) self->startHideTimer();
                                        }),
                            u"CustomCupertinoControls.speed"_qs);
}

void CustomCupertinoControls::onOptionsTap() {
    if (!m_host || !m_host->settings().additionalOptions) return;
    m_hideTimer.stop();
    // Asked for again here, so the sheet shows the options as they are at the tap and not as they
    // were at the last redraw.
    std::vector<OptionItem> options = m_host->settings().additionalOptions(this);
    if (m_host->settings().optionsBuilder) {
        // A custom builder takes over the list completely, and the built-in sheet is not shown.
        m_host->settings().optionsBuilder(this, std::move(options));
        return;
    }
    QPointer<CustomCupertinoControls> self(this);
    platform::fireAndForget(showOptionList(m_host, std::move(options),
                                           [self] {
                                               if (self && self->m_latestValue.playing)
                                                   self->startHideTimer();
                                           }),
                            u"CustomCupertinoControls.options"_qs);
}

void CustomCupertinoControls::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double tap is the seek's, not a second toggle.
    if (std::exchange(m_lastTapWasDouble, false)) return;
    if (event->button() == Qt::LeftButton) centreTap();
}

void CustomCupertinoControls::mouseDoubleClickEvent(QMouseEvent* event) {
    // Set before the lookup, so the closing release is swallowed even where no seek overlay
    // exists.
    m_lastTapWasDouble = true;
    // The layer's own half decides the side, so a player narrower than the window seeks the way
    // the tap points.
    std::shared_ptr<OnPlayerControlsBloc> bloc;
    try {
        bloc = platform::BlocProvider::lookup<OnPlayerControlsBloc>(this);
    } catch (const std::logic_error&) {
        return;  // no seek overlay in this app
    }
    // The middle belongs to the right half: at a width of 400, x = 200 seeks forward and 199
    // backward.
    if (event->position().x() >= width() / 2.0)
        bloc->add(SeekForward{});
    else
        bloc->add(SeekBackward{});
}

void CustomCupertinoControls::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    showAndRestartTimer();
}

}  // namespace app
