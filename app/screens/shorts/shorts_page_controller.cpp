/*
 * Moves a fractional page offset towards a target page and announces it. A turn runs two timers: a
 * periodic one calls step() for the frames, and a single shot calls jumpToPage(), which ends the
 * turn and is the one place that changes the page number after construction.
 */
#include "app/screens/shorts/shorts_page_controller.h"

#include <algorithm>

namespace app {
namespace {

using namespace std::chrono_literals;

// Fast at first, slowing to a stop.
double decelerate(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

}  // namespace

ShortsPageController::ShortsPageController(int initialPage, QObject* parent)
    : QObject(parent), m_page(initialPage), m_offset(initialPage) {}

// The inner max keeps the bounds in order when there are no pages; a request then gives page 0.
int ShortsPageController::clampPage(int page) const { return std::clamp(page, 0, std::max(0, m_count - 1)); }

void ShortsPageController::animateToPage(int page, std::chrono::milliseconds duration) {
    page = clampPage(page);
    if (page == m_target && isTurning()) return;
    if (page == m_page && !isTurning()) return;
    // Starting from the shown offset lets a new target take over in mid-turn without a jump.
    m_from = m_offset;
    m_target = page;
    m_start = TimerSeam::now();
    m_duration = duration;
    // Frames move it; the end lands exactly when the turn's time is up.
    m_timer.startPeriodic(16ms, [this] { step(); });
    m_end.startSingleShot(duration, [this] { jumpToPage(m_target); });
}

void ShortsPageController::jumpToPage(int page) {
    m_timer.stop();
    m_end.stop();
    m_target = clampPage(page);
    m_offset = m_target;
    const bool changed = m_target != m_page;
    m_page = m_target;
    Q_EMIT offsetChanged();
    if (changed) Q_EMIT pageChanged(m_page);
}

void ShortsPageController::step() {
    const double t = m_duration.count() > 0
                         ? std::min(1.0, double((TimerSeam::now() - m_start).count()) / m_duration.count())
                         : 1.0;
    if (t >= 1.0) return;
    // Half the time covers three quarters of the way: from page 2 to 3 the offset is then 2.75.
    m_offset = m_from + (m_target - m_from) * decelerate(t);
    Q_EMIT offsetChanged();
}

}  // namespace app
