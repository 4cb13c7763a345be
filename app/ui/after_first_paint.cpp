#include "app/ui/after_first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> step)
        : QObject(widget), m_widget(widget), m_step(std::move(step)) {
        // A widget covered by opaque children gets no paint event of its own: any of them counts.
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_step) {
            m_widget->removeEventFilter(this);
            for (QWidget* child : m_widget->findChildren<QWidget*>()) child->removeEventFilter(this);
            // After the paint has finished, and only while the widget is still there.
            QMetaObject::invokeMethod(
                m_widget,
                [step = std::move(m_step), self = QPointer<QObject>(this)] {
                    if (self) self->deleteLater();
                    step();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_step;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> step) {
    new FirstPaintWatch(widget, std::move(step));
}

}  // namespace app
