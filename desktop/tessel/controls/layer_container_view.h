#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace tessel {

// A band shaded by a linear gradient, behind the player's controls. Its points are unit points of
// the band with the origin at the bottom-left, so a gradient from (0, 0) to (0, 1) runs upward:
// clear to dark from (0, 0) to (0, 1) darkens a top band toward its outer edge.
class LayerContainerView : public QWidget {
    Q_OBJECT
public:
    explicit LayerContainerView(QWidget* parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    QPointF startPoint() const { return m_startPoint; }
    void setStartPoint(QPointF point);
    QPointF endPoint() const { return m_endPoint; }
    void setEndPoint(QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> m_colors;
    // Bottom to top unless set.
    QPointF m_startPoint{0.5, 0.0};
    QPointF m_endPoint{0.5, 1.0};
};

}  // namespace tessel
