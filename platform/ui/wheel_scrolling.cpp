#include "platform/ui/wheel_scrolling.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <cmath>

namespace platform {
namespace {

const char* const kRemainder = "wheelRemainder";

// Views that give the wheel and the paging keys a meaning of their own (text cursors, item
// steps, zoom) keep it.
bool keepsItsOwnRule(const QAbstractScrollArea* area) {
    return qobject_cast<const QTextEdit*>(area) || qobject_cast<const QPlainTextEdit*>(area) ||
           qobject_cast<const QAbstractItemView*>(area) || qobject_cast<const QGraphicsView*>(area);
}

QAbstractScrollArea* areaOfViewport(QObject* watched) {
    auto* area = qobject_cast<QAbstractScrollArea*>(watched ? watched->parent() : nullptr);
    if (!area || area->viewport() != watched || keepsItsOwnRule(area)) return nullptr;
    return area;
}

bool moveBar(QScrollBar* bar, int by) {
    if (!bar || by == 0) return false;
    const int before = bar->value();
    bar->setValue(before + by);
    return bar->value() != before;
}

// The focusable widgets of `area` that lie wholly in its viewport, in focus-chain order.
QList<QWidget*> stopsInView(QAbstractScrollArea* area) {
    QList<QWidget*> stops;
    QWidget* viewport = area->viewport();
    const QRect view = viewport->rect();
    for (QWidget* child : viewport->findChildren<QWidget*>()) {
        if (!(child->focusPolicy() & Qt::TabFocus) || !child->isVisibleTo(viewport) || !child->isEnabled())
            continue;
        const QRect box(child->mapTo(viewport, QPoint(0, 0)), child->size());
        if (view.contains(box)) stops.append(child);
    }
    return stops;
}

}  // namespace

WheelScrolling::WheelScrolling(QObject* parent) : QObject(parent) {}

void WheelScrolling::install() {
    static QPointer<WheelScrolling> installed;
    if (installed || !qApp) return;
    installed = new WheelScrolling(qApp);
    qApp->installEventFilter(installed);
}

int WheelScrolling::notchPixels() { return QApplication::wheelScrollLines() * kLinePixels; }

bool WheelScrolling::scroll(QAbstractScrollArea* area, QWheelEvent* wheel) {
    QPoint move = wheel->pixelDelta();
    if (move.isNull()) {
        QPointF angle = wheel->angleDelta();
        // Shift turns a plain wheel sideways, as elsewhere on the desktop.
        if ((wheel->modifiers() & Qt::ShiftModifier) && angle.x() == 0) angle = QPointF(angle.y(), 0);
        // High-resolution wheels send parts of a notch: what does not make a pixel yet is kept.
        const QPointF exact = angle * notchPixels() / 120.0 + area->property(kRemainder).toPointF();
        move = QPoint(static_cast<int>(std::trunc(exact.x())), static_cast<int>(std::trunc(exact.y())));
        area->setProperty(kRemainder, exact - QPointF(move));
    }
    const bool vertical = moveBar(area->verticalScrollBar(), -move.y());
    const bool horizontal = moveBar(area->horizontalScrollBar(), -move.x());
    return vertical || horizontal;
}

void WheelScrolling::reveal(QWidget* widget) {
    if (!widget) return;
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        auto* area = areaOfViewport(above);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        const QRect view = viewport->rect();
        auto overflow = [](int start, int end, int viewStart, int viewEnd) {
            if (start < viewStart) return start - viewStart;
            if (end > viewEnd) return std::min(end - viewEnd, start - viewStart);
            return 0;
        };
        moveBar(area->verticalScrollBar(), overflow(box.top(), box.bottom(), view.top(), view.bottom()));
        moveBar(area->horizontalScrollBar(), overflow(box.left(), box.right(), view.left(), view.right()));
    }
}

bool WheelScrolling::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl and Alt wheels belong to zoom and the like.
        if (wheel->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        QAbstractScrollArea* area = areaOfViewport(watched);
        if (!area) return false;
        // Not moved (already at its end): the view around this one gets the wheel next.
        wheel->setAccepted(scroll(area, wheel));
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(watched);
    if (!area || keepsItsOwnRule(area)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    QScrollBar* bar =
        area->verticalScrollBar()->maximum() > 0 ? area->verticalScrollBar() : area->horizontalScrollBar();
    bool forward = true;
    switch (key->key()) {
        case Qt::Key_Home:
            forward = false;
            bar->setValue(bar->minimum());
            break;
        case Qt::Key_End:
            // A lazy list learns its true length as its last rows are made: follow it there.
            for (int tries = 0; tries < 4 && bar->value() != bar->maximum(); ++tries)
                bar->setValue(bar->maximum());
            break;
        case Qt::Key_PageUp:
            forward = false;
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        default:
            return false;
    }
    // A focused row scrolled out of sight hands the focus to the first (or last) one in sight,
    // so the next key goes on from where the view now stands.
    QWidget* focused = QApplication::focusWidget();
    if (focused && area->viewport()->isAncestorOf(focused)) {
        const QList<QWidget*> stops = stopsInView(area);
        if (!stops.isEmpty() && !stops.contains(focused))
            (forward ? stops.last() : stops.first())->setFocus(Qt::OtherFocusReason);
    }
    key->accept();
    return true;
}

}  // namespace platform
