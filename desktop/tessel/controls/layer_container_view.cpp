/*
 * Fills its widget with a linear gradient over the ordinary background. Each setter stores its
 * value and schedules a repaint, and paintEvent builds the gradient anew from the current size, so
 * a resize needs no extra state. Without colours just the background is painted.
 */
#include "desktop/tessel/controls/layer_container_view.h"

#include "desktop/tessel/controls/view_helpers.h"

#include <QLinearGradient>
#include <QPainter>

namespace tessel {

LayerContainerView::LayerContainerView(QWidget* parent) : QWidget(parent) {}

void LayerContainerView::setColors(const QList<QColor>& colors) {
    m_colors = colors;
    update();
}

void LayerContainerView::setStartPoint(QPointF point) {
    m_startPoint = point;
    update();
}

void LayerContainerView::setEndPoint(QPointF point) {
    m_endPoint = point;
    update();
}

void LayerContainerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    paintBackground(painter, this);
    if (m_colors.isEmpty()) return;
    // Unit points count upward from the bottom; widgets count downward from the top.
    auto place = [this](QPointF unit) { return QPointF(unit.x() * width(), (1.0 - unit.y()) * height()); };
    QLinearGradient gradient(place(m_startPoint), place(m_endPoint));
    // A lone colour goes to both ends, which gives a flat fill.
    if (m_colors.size() == 1) {
        gradient.setColorAt(0, m_colors.front());
        gradient.setColorAt(1, m_colors.front());
    }
    // Colours are spaced evenly: three land at 0, 0.5 and 1. The size check also keeps a single
    // colour from dividing by zero.
    for (qsizetype i = 0; m_colors.size() > 1 && i < m_colors.size(); ++i)
        gradient.setColorAt(double(i) / double(m_colors.size() - 1), m_colors[i]);
    painter.fillRect(rect(), gradient);
}

}  // namespace tessel
