/*
 * Gives plain widgets keyboard behaviour by hanging a rule object on them. attach() makes the rule
 * a child and event filter of the widget, and ruleOf() finds it again through that parent link, so
 * there is no separate registry. Key presses arrive in eventFilter(), which runs the stored action
 * or passes an arrow to moveFocus(). That one picks its target by geometry, not by tab order, then
 * focuses it and has WheelScrolling bring it into view.
 */
#include "platform/ui/pressable.h"

#include "platform/ui/wheel_scrolling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Searches direct children only: a deeper search would find the rule of a pressable nested inside
// and take the outer widget for one too.
Pressable* ruleOf(const QWidget* widget) {
    return widget ? widget->findChild<Pressable*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Where arrows move: the viewport of the innermost scrolled view around `widget`, else its window.
QWidget* arrowScope(QWidget* widget) {
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above->parentWidget());
        // A scroll area has other children besides its viewport, so the parent link alone does not
        // prove that `above` is the scrolled part.
        if (area && area->viewport() == above) return above;
    }
    return widget->window();
}

// isVisibleTo() looks at hidden widgets between here and the scope, not at clipping, so a row
// scrolled out of sight still counts and an arrow can reach it.
bool isArrowStop(const QWidget* widget, const QWidget* scope) {
    return (Pressable::isPressable(widget) || qobject_cast<const QAbstractButton*>(widget)) &&
           (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(scope) && widget->isEnabled();
}

}  // namespace

Pressable::Pressable(QWidget* widget, std::function<void()> action)
    : QObject(widget), m_widget(widget), m_action(std::move(action)) {
    // Tab reaches it; a mouse press does not move the focus (nor the ring) to it.
    widget->setFocusPolicy(Qt::TabFocus);
    widget->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->installEventFilter(this);
}

void Pressable::attach(QWidget* widget, std::function<void()> action) {
    if (!widget) return;
    if (Pressable* rule = ruleOf(widget)) {
        // Swapping the action keeps one filter per widget; a second rule would make one key press
        // act twice.
        rule->m_action = std::move(action);
        return;
    }
    // The QObject parent owns the rule, so it goes when the widget goes.
    new Pressable(widget, std::move(action));
}

bool Pressable::isPressable(const QWidget* widget) { return ruleOf(widget) != nullptr; }

void Pressable::press() {
    if (!m_action || !m_widget->isEnabled()) return;
    // The action may close the screen and this rule with it.
    const std::function<void()> action = m_action;
    action();
}

bool Pressable::moveFocus(QWidget* from, int arrowKey) {
    if (!from) return false;
    QWidget* scope = arrowScope(from);
    const QRect fromBox(from->mapTo(scope->window(), QPoint(0, 0)), from->size());
    const QPointF origin = QRectF(fromBox).center();
    QWidget* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (QWidget* candidate : scope->findChildren<QWidget*>()) {
        // Containers around the focused widget and controls inside it overlap it, so no direction
        // leads to them.
        if (candidate == from || from->isAncestorOf(candidate) || candidate->isAncestorOf(from) ||
            !isArrowStop(candidate, scope))
            continue;
        const QRect box(candidate->mapTo(scope->window(), QPoint(0, 0)), candidate->size());
        const QPointF centre = QRectF(box).center();
        double along = 0;
        double across = 0;
        // Only what lies wholly beyond the focused edge counts, so a wide row never competes
        // with the cells beside the focused one.
        switch (arrowKey) {
            case Qt::Key_Down:
                // QRect::bottom() is the last row inside the box: a box at 0 of height 40 ends at
                // 39, so a neighbour starting at 40 passes.
                if (box.top() < fromBox.bottom()) continue;
                along = centre.y() - origin.y();
                across = centre.x() - origin.x();
                break;
            case Qt::Key_Up:
                if (box.bottom() > fromBox.top()) continue;
                along = origin.y() - centre.y();
                across = centre.x() - origin.x();
                break;
            case Qt::Key_Right:
                if (box.left() < fromBox.right()) continue;
                along = centre.x() - origin.x();
                across = centre.y() - origin.y();
                break;
            case Qt::Key_Left:
                if (box.right() > fromBox.left()) continue;
                along = origin.x() - centre.x();
                across = centre.y() - origin.y();
                break;
            default:
                return false;
        }
        // The straight neighbour beats a nearer one off to the side.
        const double score = along + 2 * std::abs(across);
        // With Down, a cell 50 below and straight in line scores 50; one 30 below but 20 aside
        // scores 70 and loses. On a tie the first one found stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (!best) return false;
    best->setFocus(Qt::TabFocusReason);
    // A pressable reveals itself on FocusIn, but a plain button may carry no rule, so it is
    // scrolled here.
    WheelScrolling::reveal(best);
    return true;
}

bool Pressable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        WheelScrolling::reveal(m_widget);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is let through because keypad Enter and arrows carry it; with Shift,
        // Ctrl or Alt the key stays with the widget.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                // A held key is consumed but does not run the action again.
                if (!key->isAutoRepeat()) press();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                // At the edge of its list the arrow scrolls the view, as before.
                return moveFocus(m_widget, key->key());
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
