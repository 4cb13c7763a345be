#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace testing_support {

// A wheel turn (`angle`, in eighths of a degree: 120 is one notch) or a trackpad stroke
// (`pixels`) over the middle of `widget`, delivered as the window system delivers it: to the
// widget under the pointer first, then to the widgets around it while none takes it.
inline void wheelOver(QWidget* widget, QPoint angle, QPoint pixels = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

// One notch towards the user (the content moves up), `notches` times.
inline void wheelDown(QWidget* widget, int notches = 1) {
    for (int i = 0; i < notches; ++i) wheelOver(widget, QPoint(0, -120));
}

}  // namespace testing_support
