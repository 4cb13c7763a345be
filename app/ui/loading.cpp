/*
 * Animates a ring of spokes by advancing a step counter every 100 ms and repainting, with each
 * spoke's opacity worked out from that counter. The timer runs only between show and hide.
 */
#include "app/ui/loading.h"

#include <QPainter>

namespace app {

namespace {
constexpr int kSpokes = 8;
}

Loading::Loading(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(20, 20);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void Loading::showEvent(QShowEvent*) { m_timer.start(); }

void Loading::hideEvent(QHideEvent*) { m_timer.stop(); }

void Loading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = 10;
    painter.translate(rect().center());
    for (int i = 0; i < kSpokes; ++i) {
        QColor color(0, 0, 0);
        // Adding kSpokes keeps the remainder from going negative. At step 0 spoke 7 is opaque; at
        // step 1 spoke 0 is, since (8 + 0 - 1) % 8 = 7.
        color.setAlphaF(0.2 + 0.8 * ((kSpokes + i - m_step) % kSpokes) / double(kSpokes - 1));
        painter.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius));
        painter.rotate(360.0 / kSpokes);
    }
}

}  // namespace app
