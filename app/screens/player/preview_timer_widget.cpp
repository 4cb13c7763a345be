/*
 * Counts down the preview time left for a video and closes the player when it runs out. The first
 * show queues start(), which reads the budget from PreviewManager and begins a one-second timer.
 * Minimizing or hiding the window, or the application being hidden or suspended, pauses the count.
 * Used seconds are written back by save() in small steps and at each stop. The course loader is
 * shared with coroutines that may outlive the widget.
 */
#include "app/screens/player/preview_timer_widget.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QWindow>

#include "app/blocs/player/player_network.h"
#include "app/blocs/player/preview_course_loader.h"
#include "app/blocs/player/preview_manager.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {

PreviewTimerWidget::PreviewTimerWidget(std::string videoId, std::optional<std::string> courseId,
                                       QWidget* parent)
    : QWidget(parent), m_videoId(std::move(videoId)), m_courseId(std::move(courseId)) {
    setObjectName(QStringLiteral("previewTimer"));
    m_network = PlayerNetwork::of(this);
    m_loader = std::make_shared<PreviewCourseLoader>(m_network, m_courseId);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    auto* label = new QLabel(QStringLiteral("Time remaining"), this);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("previewTime"));
    m_time->setStyleSheet(QStringLiteral("color: #d32f2f; font-weight: 600;"));
    PrimaryButton::Params buy;
    buy.text = QStringLiteral("Buy now");
    buy.fontSize = 12;
    buy.onPressed = [this] { onBuyNow(); };
    row->addWidget(label);
    row->addWidget(m_time);
    row->addStretch(1);
    row->addWidget(new PrimaryButton(buy, this));
    setStyleSheet(QStringLiteral("#previewTimer { background: rgba(255,255,255,0.9); border-radius: 8px; }"));
    setAttribute(Qt::WA_StyledBackground);
    setVisible(true);
    // Explicitly hidden children stay hidden when the widget is shown, so no time or button
    // appears until start() knows the budget. The widget itself stays visible because showEvent()
    // is what leads to start().
    for (auto* child : findChildren<QWidget*>()) child->setVisible(false);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { onApplicationStateChanged(state); });
}

// Stopping also saves the seconds used since the last save.
PreviewTimerWidget::~PreviewTimerWidget() { stopTracking(); }

// 125 gives "2 min 5 sec".
QString PreviewTimerWidget::remainingText(int seconds) {
    return QString::number(seconds / 60) + QStringLiteral(" min ") + QString::number(seconds % 60) +
           QStringLiteral(" sec");
}

QString PreviewTimerWidget::shownText() const { return m_initialized ? m_time->text() : QString(); }

void PreviewTimerWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Minimizing is reported to the top-level window, so that is what gets watched. The filter
    // moves along if the widget is later shown in another window.
    if (QWidget* top = window(); top && top != m_window) {
        if (m_window) m_window->removeEventFilter(this);
        m_window = top;
        top->installEventFilter(this);
    }
    // Show events repeat, but the budget is read and the countdown begun only once.
    if (!m_started) {
        m_started = true;
        // After the route that shows it has settled: an exhausted budget closes that route.
        QMetaObject::invokeMethod(
            this, [this] { start(); }, Qt::QueuedConnection);
    }
}

bool PreviewTimerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_initialized) {
        // Other state changes, such as maximizing, land in the else branch too; startTracking()
        // ignores them while the timer runs.
        if (static_cast<QWidget*>(watched)->isMinimized())
            stopTracking();
        else
            startTracking();
    }
    if (watched == m_window && event->type() == QEvent::Hide && m_initialized) stopTracking();
    return QWidget::eventFilter(watched, event);
}

void PreviewTimerWidget::start() {
    const PreviewManager& manager = PreviewManager::instance();
    if (!manager.shouldAllowPlayback(m_videoId, m_courseId)) {
        expire();
        return;
    }
    // Both start equal, so the first save() counts only seconds that pass from here.
    m_remainingSeconds = m_lastSavedRemaining =
        static_cast<int>(manager.getRemainingTime(m_videoId, m_courseId));
    m_initialized = true;
    for (auto* child : findChildren<QWidget*>()) child->setVisible(true);
    m_time->setText(remainingText(m_remainingSeconds));
    startTracking();
}

void PreviewTimerWidget::onApplicationStateChanged(Qt::ApplicationState state) {
    if (!m_initialized) return;
    // Focus loss (inactive) leaves the video playing, so the budget keeps counting.
    if (state == Qt::ApplicationActive)
        startTracking();
    else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        stopTracking();
}

void PreviewTimerWidget::startTracking() {
    // Several events can ask for a start; the flag keeps one timer running.
    if (m_isTracking) return;
    m_isTracking = true;
    m_timer.startPeriodic(std::chrono::seconds(1), [this] { tick(); });
}

void PreviewTimerWidget::stopTracking() {
    // Without a running count there is nothing new to save.
    if (!m_isTracking) return;
    m_isTracking = false;
    m_timer.stop();
    save();
}

void PreviewTimerWidget::tick() {
    --m_remainingSeconds;
    m_time->setText(remainingText(std::max(0, m_remainingSeconds)));
    // Saves at multiples of five: from 12 left, the save at 10 records 2 seconds and the one at 5
    // records 5 more. Adding 5 brings a negative remainder into 0 to 4, as -3 gives 2.
    if (((m_remainingSeconds % 5) + 5) % 5 == 0) save();
    // The player may close before the course arrives: the fetch holds the loader itself.
    if (m_remainingSeconds <= 5)
        platform::fireAndForget(PreviewCourseLoader::fetchIfNeeded(m_loader), u"preview course"_qs);
    if (m_remainingSeconds <= 0) expire();
}

void PreviewTimerWidget::save() {
    // Only the difference since the last save is added: with 10 saved and 7 left, 3 seconds. A
    // repeated call finds 0 and adds nothing.
    const int consumed = m_lastSavedRemaining - m_remainingSeconds;
    if (consumed <= 0) return;
    PreviewManager::instance().incrementConsumedTime(m_videoId, m_courseId, consumed);
    m_lastSavedRemaining = m_remainingSeconds;
}

void PreviewTimerWidget::expire() {
    // Saves the last seconds before the route closes.
    stopTracking();
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // Copied before the pop, which may destroy this widget; after it only local variables are
    // used. If no course has arrived, the player just closes.
    const std::optional<AllCourseData> course = m_loader->course();
    navigator->pop();
    // Opened from the route below, once the player's route is gone.
    if (QWidget* below = navigator->topRoute(); course && below) navigate(below, OpenCourseRoute{*course});
}

void PreviewTimerWidget::openCourse() {
    const std::optional<AllCourseData> course = m_loader->course();
    if (!course) return;
    navigate(this, OpenCourseRoute{*course});
}

// Static, with a QPointer, because the player may close while the course is being fetched. The
// shared loader lets the fetch finish, and the course opens only if the widget still exists.
QCoro::Task<> PreviewTimerWidget::buyNow(QPointer<PreviewTimerWidget> self,
                                         std::shared_ptr<PreviewCourseLoader> loader) {
    co_await PreviewCourseLoader::fetchIfNeeded(loader);
    if (self) self->openCourse();
}

void PreviewTimerWidget::onBuyNow() {
    platform::fireAndForget(buyNow(QPointer<PreviewTimerWidget>(this), m_loader), u"Buy now"_qs);
}

}  // namespace app
