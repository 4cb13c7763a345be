/*
 * Slides a page up into place by animating its `pos` when it is first shown. attach() hangs one
 * filter object under the page, which waits for the Show event and then unhooks itself. The
 * animation is queued for the next turn of the event loop, with the page as context, so it is
 * dropped if the page is destroyed first.
 */
#include "app/ui/slide_up_transition.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {
QEasingCurve easeCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}
}  // namespace

SlideUpTransition::SlideUpTransition(QWidget* page) : QObject(page) { page->installEventFilter(this); }

void SlideUpTransition::attach(QWidget* page) {
    // The filter object stays a child of the page after it has run, so this search also keeps a
    // later attach from sliding the page again.
    if (!page || page->findChild<SlideUpTransition*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new SlideUpTransition(page);
}

bool SlideUpTransition::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    auto* page = static_cast<QWidget*>(watched);
    page->removeEventFilter(this);
    // The navigator places the page first; the slide starts from where it was put.
    QTimer::singleShot(0, page, [page] {
        const QPoint end = page->pos();
        auto* animation = new QPropertyAnimation(page, "pos", page);
        animation->setDuration(kDurationMs);
        animation->setEasingCurve(easeCurve());
        // A page 800 high that was put at (0, 0) starts at (0, 800).
        animation->setStartValue(end + QPoint(0, page->height()));
        animation->setEndValue(end);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
    return false;
}

}  // namespace app
