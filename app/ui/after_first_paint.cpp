#include "app/ui/after_first_paint.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {
namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> step) : QObject(widget), m_step(std::move(step)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint has finished, and only while the widget is still there.
            QMetaObject::invokeMethod(
                watched,
                [step = std::move(m_step), self = QPointer<QObject>(this)] {
                    if (self) self->deleteLater();
                    step();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> step) { new FirstPaintWatch(widget, std::move(step)); }

}  // namespace app
