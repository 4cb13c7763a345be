#include "app/ui/self_placing_widget.h"

#include "platform/ui/responsive.h"

#include <QEvent>
#include <algorithm>

namespace app {

int heightAtWidth(const QWidget* widget, int width) {
    const int wish =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::clamp(wish, widget->minimumHeight(), widget->maximumHeight());
}

SelfPlacingWidget::SelfPlacingWidget(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize SelfPlacingWidget::sizeHint() const {
    const int w = width() > 0 ? width() : platform::Responsive::kMaxCardWidth;
    return {w, heightForWidth(w)};
}

// Any width will do: what does not fit goes lower down.
QSize SelfPlacingWidget::minimumSizeHint() const { return {0, 0}; }

void SelfPlacingWidget::replace() {
    updateGeometry();
    place();
}

bool SelfPlacingWidget::event(QEvent* event) {
    // A child asked for a new size (its picture arrived, its text changed).
    if (event->type() == QEvent::LayoutRequest) replace();
    return QWidget::event(event);
}

void SelfPlacingWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

}  // namespace app
