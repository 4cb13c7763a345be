/*
 * Counts clicks by filtering the view's mouse events. A press or double-click event sets the
 * count, and the release compares it with the required number, then either runs the action at once
 * or starts a timer that runs it later.
 */
#include "desktop/tessel/controls/click_gesture_recognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tessel {

ClickGestureRecognizer::ClickGestureRecognizer(QWidget* view) : QObject(view), m_view(view) {
    m_waitForFailure.setSingleShot(true);
    connect(&m_waitForFailure, &QTimer::timeout, this, &ClickGestureRecognizer::recognised);
    view->installEventFilter(this);
}

void ClickGestureRecognizer::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Also drops a click still waiting on the timer, so its action cannot run after disabling.
    if (!enabled) m_waitForFailure.stop();
}

void ClickGestureRecognizer::addTarget(QObject* target, Action action) {
    m_target = target;
    m_action = std::move(action);
}

void ClickGestureRecognizer::require(ClickGestureRecognizer* other) { m_toFail = other; }

bool ClickGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view || !m_enabled) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->button() & m_buttons)) return false;
    if (type == QEvent::MouseButtonPress) {
        m_count = 1;
        m_waitForFailure.stop();
    } else if (type == QEvent::MouseButtonDblClick) {
        // A further click: a waiting single click has failed.
        m_count = 2;
        m_waitForFailure.stop();
    } else if (m_count == m_clicks) {
        m_location = mouse->position().toPoint();
        // A single click waits for an enabled double-click recogniser, since 2 > 1. If that one is
        // disabled or destroyed, the click is answered at once.
        const bool waits = m_toFail && m_toFail->isEnabled() && m_toFail->numberOfTapsRequired() > m_clicks;
        if (waits)
            m_waitForFailure.start(QApplication::doubleClickInterval());
        else
            recognised();
    }
    return false;
}

void ClickGestureRecognizer::recognised() {
    if (!m_target || !m_action) return;
    // Runs a copy, because the action may call addTarget and replace m_action while it is still
    // running.
    const Action action = m_action;
    action(this);
}

}  // namespace tessel
