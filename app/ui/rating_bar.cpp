/*
 * Paints a row of five stars from a stored rating and, unless read-only, turns clicks and arrow
 * keys into a new one. Both kinds of input end in choose, which limits the number, stores it and
 * then calls the callback. Painting, the size hint and hit testing share one cell width, the star
 * plus spacing on both sides, and must keep the same formula.
 */
#include "app/ui/rating_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kRatingStars = 5;
const QColor kStarAmber(0xFF, 0xC1, 0x07);

// Walks ten corners in steps of 36 degrees, starting at the top, with outer tips at even steps and
// inner notches at odd ones. A box 18 wide gives radii of 9 and 4.05.
QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF centre = box.center();
    const double outer = box.width() / 2;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

RatingBar::RatingBar(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"RatingBar"_qs);
    setFocusPolicy(m_params.readOnly ? Qt::NoFocus : Qt::StrongFocus);
    if (!m_params.readOnly) setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Stores the value unlimited and does not call the callback.
void RatingBar::setRating(double rating) {
    m_params.rating = rating;
    update();
}

// Rounds down to halves: with a rating of 3.7, star 3 has 0.7 left and is half filled, and star 4
// has -0.3 and stays empty.
double RatingBar::fillOf(int index) const {
    const double rest = m_params.rating - index;
    if (rest >= 1) return 1;
    if (rest >= 0.5) return 0.5;
    return 0;
}

QSize RatingBar::sizeHint() const {
    const int cell = m_params.starSize + 2 * m_params.spacing;
    return {cell * kRatingStars, m_params.starSize};
}

void RatingBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int cell = m_params.starSize + 2 * m_params.spacing;
    for (int i = 0; i < kRatingStars; ++i) {
        const QRectF box(i * cell + m_params.spacing, 0, m_params.starSize, m_params.starSize);
        const QPainterPath star = starPath(box.adjusted(1, 1, -1, -1));
        const double fill = fillOf(i);
        if (fill > 0) {
            painter.save();
            // The clip cuts the fill at the star's middle for a half. It must be undone before the
            // outline, which is drawn whole even for empty stars.
            painter.setClipRect(QRectF(box.left(), box.top(), box.width() * fill, box.height()));
            painter.fillPath(star, kStarAmber);
            painter.restore();
        }
        painter.setPen(QPen(kStarAmber, 1.5));
        painter.drawPath(star);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void RatingBar::mouseReleaseEvent(QMouseEvent* event) {
    if (m_params.readOnly || event->button() != Qt::LeftButton) return;
    const int cell = m_params.starSize + 2 * m_params.spacing;
    // With stars of 20 and spacing 2 a cell is 24, so x = 50 gives 2 + 1 = 3 stars. The max avoids
    // dividing by zero, and choose limits positions outside the row.
    choose(static_cast<int>(event->position().x()) / std::max(1, cell) + 1);
}

void RatingBar::keyPressEvent(QKeyEvent* event) {
    if (m_params.readOnly) return QWidget::keyPressEvent(event);
    // The fraction is dropped before stepping: from 3.5, Right gives 4 and Left gives 2.
    const int now = static_cast<int>(m_params.rating);
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        choose(now + 1);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        choose(now - 1);
    else
        QWidget::keyPressEvent(event);
}

void RatingBar::choose(int stars) {
    const int chosen = std::clamp(stars, 1, kRatingStars);
    setRating(chosen);
    if (m_params.onRatingUpdate) m_params.onRatingUpdate(chosen);
}

}  // namespace app
