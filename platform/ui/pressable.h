#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace platform {

// A widget the mouse presses (a tile, card, row, tab or chip that is not a button) made reachable
// by the keyboard: Tab stops at it in reading order, the focus ring marks it, Return, Enter and
// Space run what a tap runs, and the arrow keys move the focus to the nearest control in their
// direction within the same scrolled view (the next row of a list, the next cell of a grid).
// A widget that takes the focus is scrolled into view.
class Pressable : public QObject {
    Q_OBJECT

public:
    // Gives `widget` the rule; `action` is what a tap on it does. A second call replaces the
    // action.
    static void attach(QWidget* widget, std::function<void()> action);
    static bool isPressable(const QWidget* widget);

    // Moves the focus from `from` to the nearest pressable or button in the arrow's direction
    // (Qt::Key_Up, Key_Down, Key_Left or Key_Right) inside the scrolled view that holds it;
    // false when there is none that way.
    static bool moveFocus(QWidget* from, int arrowKey);

    // Runs the action, as a tap does.
    void press();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Pressable(QWidget* widget, std::function<void()> action);

    QWidget* m_widget;
    std::function<void()> m_action;
};

}  // namespace platform
