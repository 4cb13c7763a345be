#include "app/ui/video_player/player_keys.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/navigator.h"

namespace app {

PlayerKeys::PlayerKeys(QWidget* root, Actions actions, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)) {
    if (root) watch(root);
}

void PlayerKeys::focusWhenShown(QWidget* player, QWidget* focus) {
    QPointer<QWidget> owner(player), target(focus);
    // After the screen's own first focus, which goes to the screen itself when it has no field.
    QTimer::singleShot(0, player, [owner, target] {
        if (!owner || !target || !target->isVisible()) return;
        QWidget* page = owner->window();
        if (const platform::Navigator* navigator = platform::Navigator::of(owner)) {
            QWidget* top = navigator->topRoute();
            if (!top || !top->isAncestorOf(owner)) return;  // a screen below the top one
            page = top;
        }
        const QWidget* focused = QApplication::focusWidget();
        if (focused && focused != page && page->isAncestorOf(focused)) return;
        target->setFocus(Qt::OtherFocusReason);
    });
}

void PlayerKeys::watch(QObject* object) {
    if (!object->isWidgetType()) return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children()) watch(child);
}

bool PlayerKeys::takes(const QKeyEvent& key) const {
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    switch (key.key()) {
        case Qt::Key_Space:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return false;
    }
}

bool PlayerKeys::act(const QKeyEvent& key) {
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    switch (key.key()) {
        case Qt::Key_Space:
            // Held down, it would flip the player on every repeat.
            if (!key.isAutoRepeat() && m_actions.playPause) m_actions.playPause();
            return true;
        case Qt::Key_Left:
            if (m_actions.seekBy) m_actions.seekBy(-1);
            return true;
        case Qt::Key_Right:
            if (m_actions.seekBy) m_actions.seekBy(1);
            return true;
        case Qt::Key_Escape:
            return m_actions.leaveFullScreen && m_actions.leaveFullScreen();
        default:
            return false;
    }
}

bool PlayerKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            watch(static_cast<QChildEvent*>(event)->child());
            break;
        case QEvent::FocusIn: {
            // Only the keyboard's own moves: a click or the player taking focus shows nothing.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (m_actions.focusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                m_actions.focusIn();
            break;
        }
        case QEvent::ShortcutOverride:
            // A focused button would take Space as its own press; the player's keys come first.
            if (takes(*static_cast<QKeyEvent*>(event))) event->accept();
            break;
        case QEvent::KeyPress:
            if (act(*static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace app
