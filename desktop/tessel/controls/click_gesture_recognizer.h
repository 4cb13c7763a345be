#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace tessel {

// Recognises clicks of a given count with the buttons of its mask on one widget, and calls its
// action. The widget still receives every mouse event. A recogniser that must wait for another to
// fail (`require`) answers only once the double-click interval has passed without a further click,
// so a single click and a double click on one widget each run only their own action.
class ClickGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(ClickGestureRecognizer*)>;

    explicit ClickGestureRecognizer(QWidget* view);

    QWidget* view() const { return m_view; }
    int numberOfTapsRequired() const { return m_clicks; }
    void setNumberOfTapsRequired(int clicks) { m_clicks = clicks; }
    Qt::MouseButtons buttonMask() const { return m_buttons; }
    void setButtonMask(Qt::MouseButtons buttons) { m_buttons = buttons; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The one target and action, replacing an earlier pair; the action runs while the target lives.
    void addTarget(QObject* target, Action action);
    // This recogniser answers only after `other` can no longer recognise the same clicks.
    void require(ClickGestureRecognizer* other);
    // Where the last recognised click was, in the widget's coordinates.
    QPoint location() const { return m_location; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recognised();

    QWidget* m_view;
    int m_clicks = 1;
    Qt::MouseButtons m_buttons = Qt::LeftButton;
    bool m_enabled = true;
    QPointer<QObject> m_target;
    Action m_action;
    QPointer<ClickGestureRecognizer> m_toFail;
    int m_count = 0;
    QPoint m_location;
    QTimer m_waitForFailure;
};

}  // namespace tessel
