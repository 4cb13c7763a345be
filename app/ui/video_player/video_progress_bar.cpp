/*
 * Draws a seek bar and turns mouse input into a time. Reported times come in through setTimes, and
 * painting and pointer mapping both scale against the same stored duration. During a drag the
 * pointer owns the position while reports still refresh the rest. The seek callback runs on
 * release, not on each move.
 */
#include "app/ui/video_player/video_progress_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace app {

VideoProgressBar::VideoProgressBar(QWidget* parent) : QWidget(parent) {
    setObjectName(u"seekBar"_qs);
    setMinimumHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void VideoProgressBar::setTimes(std::chrono::milliseconds position, std::chrono::milliseconds bufferedEnd,
                                std::chrono::milliseconds duration) {
    // Swapping in the held position, rather than returning, lets the buffered end and duration
    // still update during a drag.
    if (m_dragging) position = m_position;  // the thumb follows the pointer while dragged
    // A value report that moves nothing repaints nothing (each repaint redraws the window).
    if (position == m_position && bufferedEnd == m_buffered && duration == m_duration) return;
    m_position = position;
    m_buffered = bufferedEnd;
    m_duration = duration;
    update();
}

std::chrono::milliseconds VideoProgressBar::positionAt(int x) const {
    // With no width or no known duration there is nothing to divide by, so the answer is zero.
    // Otherwise, at width 200 and 60000 ms, x = 50 gives a share of 0.25 and 15000 ms; an x
    // outside the bar is held to its ends.
    if (width() <= 0 || m_duration.count() <= 0) return std::chrono::milliseconds{0};
    const double share = std::clamp(double(x) / width(), 0.0, 1.0);
    return std::chrono::milliseconds(static_cast<std::int64_t>(share * m_duration.count()));
}

void VideoProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int y = height() / 2 - 2;
    const auto share = [this](std::chrono::milliseconds at) {
        return m_duration.count() > 0 ? std::clamp(double(at.count()) / m_duration.count(), 0.0, 1.0) : 0.0;
    };
    painter.fillRect(QRect(0, y, width(), 4), QColor(255, 255, 255, 60));
    painter.fillRect(QRect(0, y, static_cast<int>(width() * share(m_buffered)), 4),
                     QColor(255, 255, 255, 110));
    const int played = static_cast<int>(width() * share(m_position));
    painter.fillRect(QRect(0, y, played, 4), QColor(255, 255, 255));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    // The centre stays 6 px inside both ends so the circle is not cut off. The inner max keeps the
    // upper bound at 6 or more on a very narrow bar, since std::clamp needs ordered bounds.
    painter.drawEllipse(QPoint(std::clamp(played, 6, std::max(6, width() - 6)), height() / 2), 6, 6);
}

void VideoProgressBar::mousePressEvent(QMouseEvent* event) {
    if (onPressed) onPressed();
    m_dragging = true;
    if (onDragStart) onDragStart();
    m_position = positionAt(event->position().toPoint().x());
    update();
    event->accept();
}

void VideoProgressBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    m_position = positionAt(event->position().toPoint().x());
    update();
}

void VideoProgressBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    // Cleared before the callbacks, so a setTimes call made from within them moves the thumb
    // again. A click without movement also passes here and seeks.
    m_dragging = false;
    m_position = positionAt(event->position().toPoint().x());
    if (onSeek) onSeek(m_position);
    if (onDragEnd) onDragEnd();
    event->accept();
}

}  // namespace app
