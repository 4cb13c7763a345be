/*
 * Derives phone or tablet, text scale, column counts and widths from the one answer of size().
 * Nothing derived is stored, so values read earlier go stale on changed() and must be asked for
 * again.
 */
#include "platform/ui/responsive.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

Responsive::Responsive(QObject* parent) : QObject(parent) {}

Responsive& Responsive::instance() {
    static Responsive* shared = new Responsive();  // lives for the process
    return *shared;
}

void Responsive::follow(QWidget* window) {
    if (m_window == window) return;
    // Without this the old window would keep sending its events through this filter.
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (m_window) m_window->installEventFilter(this);
    Q_EMIT changed();
}

void Responsive::setOverrideSize(const QSize& size) {
    m_override = size;
    Q_EMIT changed();
}

void Responsive::clearOverrideSize() {
    m_override.reset();
    Q_EMIT changed();
}

QSize Responsive::size() const {
    if (m_override) return *m_override;
    // The QPointer turns null when the window is destroyed, and the screen's size then takes over.
    if (m_window) return m_window->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableGeometry().size();
    return {};
}

bool Responsive::isPhone() const {
    const QSize current = size();
    // The shorter side decides, so turning a device keeps its class: 1200 by 599 is a phone, 600
    // by 600 a tablet.
    return std::min(current.width(), current.height()) <= kPhoneMaxShortSide;
}

bool Responsive::isTablet() const { return !isPhone(); }

double Responsive::widthPercent(double percent) const { return size().width() * percent / 100.0; }

double Responsive::heightPercent(double percent) const { return size().height() * percent / 100.0; }

double Responsive::textScale() const { return isTablet() ? kTabletTextScale : 1.0; }

double Responsive::textSize(double points) const { return points * textScale(); }

int Responsive::gridColumns(int available, int maxCardWidth) const {
    if (isPhone() || available <= 0 || maxCardWidth <= 0) return 1;
    // Rounds up so that cards stay within the limit: 1000 wide with 480 gives 3 columns of about
    // 333, where 2 would be 500 each. Past the column cap, cards grow wider than the limit.
    return std::clamp((available + maxCardWidth - 1) / maxCardWidth, 1, kMaxGridColumns);
}

int Responsive::readingWidth(int available) const {
    return isPhone() ? available : std::min(available, kReadingWidth);
}

bool Responsive::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize) Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
