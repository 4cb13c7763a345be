/*
 * Shows one content widget at a fixed width-to-height ratio, centred in whatever size this widget
 * has. Setting the content and resizing both go through place(), which takes its rectangle from
 * contentRect().
 */
#include "app/screens/shorts/fitted_aspect_box.h"

#include <QResizeEvent>

namespace app {

FittedAspectBox::FittedAspectBox(double ratio, QWidget* parent) : QWidget(parent), m_ratio(ratio) {}

void FittedAspectBox::setContent(QWidget* content) {
    m_content = content;
    content->setParent(this);
    content->show();
    place();
}

void FittedAspectBox::setFill(bool fill) {
    m_fill = fill;
    // The layout must ask again, since the fill flag decides hasHeightForWidth().
    updateGeometry();
}

int FittedAspectBox::heightForWidth(int width) const { return static_cast<int>(width / m_ratio); }

QRect FittedAspectBox::contentRect() const {
    int w = width();
    int h = static_cast<int>(w / m_ratio);
    // When the full width needs too much height, the height leads: at ratio 9/16 a 400 by 600 box
    // wants 711, so the content becomes 337 by 600 at x 31.
    if (h > height()) {
        h = height();
        w = static_cast<int>(h * m_ratio);
    }
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

void FittedAspectBox::place() {
    if (!m_content) return;
    const QRect box = contentRect();
    m_content->setGeometry(box);
    // Anything else in the box (a countdown) sits centred across the content's top.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == m_content) continue;
        child->adjustSize();
        child->move(box.x() + (box.width() - child->width()) / 2, box.y());
        child->raise();
    }
}

void FittedAspectBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

}  // namespace app
