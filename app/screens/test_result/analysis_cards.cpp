/*
 * Paints the analysis cards of a test result: a draggable marks ruler with its predicted rank, a
 * comparison table and a line chart. The cards take their figures from analysis_rules while being
 * constructed and keep their own copy, so painting reads only stored values. The ruler is the one
 * part that changes afterwards: mouse, wheel and arrow keys all end in setValue, whose
 * valueChanged signal makes RankPredictor look the rank up again. Ruler and chart work out
 * positions from the current widget size at each paint, so a resize needs no extra handling.
 */
#include "app/screens/test_result/analysis_cards.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace app {

// --- RulerPicker ----------------------------------------------------------------------------

RulerPicker::RulerPicker(double maximum, double value, QWidget* parent)
    : QWidget(parent), m_maximum(std::max(0.0, maximum)), m_value(std::clamp(value, 0.0, m_maximum)) {
    // The bound is raised to at least 0 before the value is clamped to it, because std::clamp
    // needs a lower limit no greater than the upper one. This relies on m_maximum being declared
    // before m_value. No signal is emitted for the starting value.
    setObjectName(u"RulerPicker"_qs);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(84);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Every change of value passes through here, so callers may hand over results outside the range:
// with a bound of 100, 103 ends at 100 and -2 at 0. A value of 50.26 becomes 502.6 ticks, rounds
// to 503 and is held as about 50.3.
void RulerPicker::setValue(double value) {
    // Held on the tenth of a mark the ticks stand for.
    const double snapped = std::round(std::clamp(value, 0.0, m_maximum) / kStep) * kStep;
    // A drag of a few pixels often lands on the same tick; stopping here spares a repaint and a
    // signal. The tolerance absorbs floating-point noise from multiplying by a tenth. Below, the
    // member is set before the signal goes out, so a slot that calls value() reads the new one.
    if (std::abs(snapped - m_value) < 1e-9) return;
    m_value = snapped;
    update();
    Q_EMIT valueChanged(m_value);
}

// The marker stays at the centre and the scale slides beneath it. At a width of 320 and a value of
// 50, the centre is 160 and 20 ticks fit on each side, so ticks 480 to 520 are drawn and tick 500
// falls on the marker.
void RulerPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centre = width() / 2.0;
    const double base = height() - 18;
    // Only the ticks between the edges: a bound of thousands of marks paints as fast as 100.
    const double span = centre / kTickSpacing;
    // Ticks are counted in tenths of a mark from 0, and the range is cut at both ends of the scale
    // so nothing is drawn beyond them. The bound is rounded, not truncated, so a quotient slightly
    // under a whole number keeps its last tick.
    const long long first = std::max(0LL, static_cast<long long>(std::floor((m_value / kStep) - span)));
    const long long last = std::min(static_cast<long long>(std::llround(m_maximum / kStep)),
                                    static_cast<long long>(std::ceil((m_value / kStep) + span)));
    painter.setPen(QColor(0x9E, 0x9E, 0x9E));
    for (long long tick = first; tick <= last; ++tick) {
        const double x = centre + (static_cast<double>(tick) - m_value / kStep) * kTickSpacing;
        // Multiples of ten are multiples of five too, so the length below has to test for a whole
        // mark first.
        const bool whole = tick % 10 == 0;
        const bool half = tick % 5 == 0;
        const double length = whole ? 26 : half ? 18 : 10;
        painter.drawLine(QPointF(x, base), QPointF(x, base - length));
    }
    painter.setFont(labelFont());
    for (const Label& label : labelsInView()) painter.drawText(label.rect, Qt::AlignCenter, label.text);
    painter.setPen(QPen(QColor(0x3D, 0x5A, 0xFE), 3));
    painter.drawLine(QPointF(centre, base + 2), QPointF(centre, base - 40));
}

QFont RulerPicker::labelFont() const {
    QFont labelFont = font();
    labelFont.setPixelSize(11);
    return labelFont;
}

// The label of each whole mark whose tick is in view, under its tick; one that would cross an
// edge is held inside it, so the first and last labels read whole.
std::vector<RulerPicker::Label> RulerPicker::labelsInView() const {
    // Counts in whole marks where paintEvent counts in ticks. At a width of 320 and a value of 50,
    // two marks fit on each side, giving labels 48 to 52 at x 0, 80, 160, 240 and 320; the outer
    // two are shifted inwards.
    std::vector<Label> labels;
    const QFontMetricsF metrics(labelFont());
    const double centre = width() / 2.0;
    const double base = height() - 18;
    const long long first =
        std::max(0LL, static_cast<long long>(std::ceil((m_value - centre / kTickSpacing * kStep))));
    const long long last =
        std::min(static_cast<long long>(std::floor(m_maximum + 1e-9)),
                 static_cast<long long>(std::floor(m_value + centre / kTickSpacing * kStep)));
    for (long long mark = first; mark <= last; ++mark) {
        const double x = centre + (static_cast<double>(mark) - m_value) / kStep * kTickSpacing;
        if (x < 0 || x > width()) continue;
        const QString text = QString::number(mark);
        const double textWidth = std::ceil(metrics.horizontalAdvance(text)) + 2;
        // On a ruler narrower than the text the upper limit would be negative, so it is held at 0
        // to keep the clamp range valid.
        const double left = std::clamp(x - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
        labels.push_back({text, QRectF(left, base + 2, textWidth, 14)});
    }
    return labels;
}

// Remembers where the drag began and the value at that moment. Moves are measured from this pair
// and not from the previous move, so snapping to ticks does not add up to a drift during a long
// drag.
void RulerPicker::mousePressEvent(QMouseEvent* event) {
    m_pressX = event->position().x();
    m_pressValue = m_value;
    setFocus();
}

// Mouse tracking is left off, so moves arrive only while a button is held, after a press has set
// the anchor. Dragging 40 pixels to the left from 50 is five ticks, which gives 50.5.
void RulerPicker::mouseMoveEvent(QMouseEvent* event) {
    // Dragging moves the scale under the fixed marker.
    setValue(m_pressValue - (event->position().x() - m_pressX) / kTickSpacing * kStep);
}

void RulerPicker::wheelEvent(QWheelEvent* event) {
    // Unfocused, the wheel belongs to the page around the ruler: scrolling past it must not move
    // the marks. A click (or Tab) gives it the wheel.
    if (!hasFocus()) {
        // An ignored wheel event is passed on by Qt to the parent widget, which lets the page
        // scroll.
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    // A wheel notch is 120 units, and each moves the value by one whole mark, ten times an arrow
    // key's step. A horizontal delta wins over a vertical one. A delta of -120 gives -1 step, so
    // 50 becomes 51.
    const int steps = (delta.x() != 0 ? delta.x() : delta.y()) / 120;
    if (steps != 0) setValue(m_value - steps * 1.0);
    event->accept();
}

void RulerPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left) return setValue(m_value - kStep);
    if (event->key() == Qt::Key_Right) return setValue(m_value + kStep);
    QWidget::keyPressEvent(event);
}

// --- RankPredictor ---------------------------------------------------------------------------

RankPredictor::RankPredictor(std::vector<RankPredictorModel> rows, QWidget* parent)
    : ResultCard(parent), m_rows(std::move(rows)) {
    // The rows were moved into m_rows by the initialiser list, so everything below must read the
    // member and not the parameter.
    setObjectName(u"RankPredictor"_qs);
    column()->addWidget(heading(u"Rank Predictor"_qs, this));
    m_rank = text(QString(), this, 15, true);
    m_rank->setObjectName(u"rank"_qs);
    column()->addWidget(m_rank);
    // The bound is never below 100, so the starting value of 50 is always within range.
    m_ruler = new RulerPicker(analysis_rules::rankBound(m_rows), 50, this);
    column()->addWidget(m_ruler);
    const auto show = [this](double marks) {
        m_rank->setText(u"Rank "_qs + analysis_rules::rankFor(m_rows, marks));
    };
    // The ruler does not signal its starting value, so the first rank is filled in by hand. The
    // label must already exist at this point.
    show(m_ruler->value());
    connect(m_ruler, &RulerPicker::valueChanged, this, show);
}

QString RankPredictor::rankText() const { return m_rank->text(); }

// --- CompareWithToppers ------------------------------------------------------------------------

CompareCell::CompareCell(QString text, double bar, QColor tint, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_bar(std::clamp(bar, 0.0, 1.0)), m_tint(std::move(tint)) {
    setObjectName(u"compareCell"_qs);
    setMinimumHeight(34);
}

void CompareCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The tint is made translucent on a copy, leaving m_tint as given. The fill covers the
    // fraction m_bar of the width, and outline and text are painted after it so they stay on top.
    QColor fill = m_tint;
    fill.setAlpha(90);
    painter.fillRect(QRectF(0, 0, width() * m_bar, height()), fill);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    // With a one-pixel pen, drawRect reaches one pixel past the rectangle's right and bottom, so
    // it is shrunk to keep those edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

CompareWithToppers::CompareWithToppers(const CompareModel& compare, const OverviewEntity& overview,
                                       QWidget* parent)
    : ResultCard(parent), m_rows(analysis_rules::compareRows(compare, overview)) {
    setObjectName(u"CompareWithToppers"_qs);
    column()->addWidget(heading(u"Comparison"_qs, this));
    auto* table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QColor header(0xEE, 0xF1, 0xFB);
    // These captions follow the order of cells and bars in a CompareRow, one column to the right
    // because the first column holds the row labels. The header cells get a bar of 1, which tints
    // them across their full width.
    const QStringList captions{QString(), u"You"_qs, u"Topper"_qs, u"Average"_qs};
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(new CompareCell(captions[c], 1, header, table), 0, c);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const analysis_rules::CompareRow& row = m_rows[static_cast<std::size_t>(r)];
        // A bar of 0 leaves the label cell without a fill. Row numbers are shifted by one to make
        // room for the header.
        grid->addWidget(new CompareCell(row.label, 0, row.tint, table), r + 1, 0);
        for (int c = 0; c < 3; ++c)
            grid->addWidget(new CompareCell(row.cells[static_cast<std::size_t>(c)],
                                            row.bars[static_cast<std::size_t>(c)], row.tint, table),
                            r + 1, c + 1);
    }
    column()->addWidget(table);
}

// --- MarkDistribution ------------------------------------------------------------------------

DistributionLine::DistributionLine(std::vector<analysis_rules::DistributionPoint> points, QWidget* parent)
    : QWidget(parent), m_points(std::move(points)) {
    setObjectName(u"distributionLine"_qs);
    setMinimumHeight(220);
    setMouseTracking(true);
    // m_top starts at 1, so an empty list or counts that are all zero still leave a divisor above
    // zero for pointAt.
    for (const auto& point : m_points) m_top = std::max(m_top, point.value);
}

// Index must lie within m_points. At a width of 320 with four points, the plot runs from 36 to
// 308, each band is 68 wide and the first point sits at x 70. A value of half m_top lies halfway
// up the plot.
QPointF DistributionLine::pointAt(int index) const {
    const double left = 36, right = width() - 12, top = 18, bottom = height() - 28;
    const double band = m_points.empty() ? 0 : (right - left) / static_cast<double>(m_points.size());
    // Labels sit between the ticks: each point in the middle of its band.
    const double x = left + band * (index + 0.5);
    const double y = bottom - (bottom - top) * (m_points[static_cast<std::size_t>(index)].value / m_top);
    return {x, y};
}

void DistributionLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // These margins repeat the ones in pointAt and have to change together with them, or the line
    // would no longer fit its axes.
    const double left = 36, right = width() - 12, top = 18, bottom = height() - 28;
    painter.setPen(QColor(0xBD, 0xBD, 0xBD));
    painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // Five scale figures split the height evenly: a top of 40 gives 0, 10, 20, 30 and 40.
    for (int step = 0; step <= 4; ++step) {
        const double y = bottom - (bottom - top) * step / 4.0;
        painter.drawText(QRectF(0, y - 7, left - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(m_top * step / 4.0, 'g', 4));
    }
    // Without points the axes and scale still show. Leaving here also keeps the band width below
    // from dividing by zero.
    if (m_points.empty()) return;
    QPainterPath path;
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        const QPointF point = pointAt(i);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(QColor(0x3D, 0x5A, 0xFE), 2));
    painter.drawPath(path);
    painter.setPen(Qt::black);
    const double band = (right - left) / static_cast<double>(m_points.size());
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        const QPointF point = pointAt(i);
        const auto& data = m_points[static_cast<std::size_t>(i)];
        painter.drawText(QRectF(point.x() - 30, point.y() - 18, 60, 14), Qt::AlignCenter,
                         QString::number(data.value, 'g', 6));
        painter.drawText(QRectF(point.x() - band / 2, bottom + 4, band, 14), Qt::AlignCenter, data.label);
    }
}

// Picks the point by horizontal distance alone, so the pointer need not be on the line; at equal
// distance the earlier point stays. Other events must reach QWidget::event, which dispatches
// painting and mouse handling.
bool DistributionLine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !m_points.empty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        int nearest = 0;
        for (int i = 1; i < static_cast<int>(m_points.size()); ++i)
            if (std::abs(pointAt(i).x() - help->pos().x()) < std::abs(pointAt(nearest).x() - help->pos().x()))
                nearest = i;
        const auto& point = m_points[static_cast<std::size_t>(nearest)];
        QToolTip::showText(help->globalPos(), point.label + u" : "_qs + QString::number(point.value, 'g', 6),
                           this);
        return true;
    }
    return QWidget::event(event);
}

MarkDistribution::MarkDistribution(const std::vector<MarksDistributionModel>& buckets, QWidget* parent)
    : ResultCard(parent), m_points(analysis_rules::distributionPoints(buckets)) {
    setObjectName(u"MarkDistribution"_qs);
    column()->addWidget(heading(u"Mark Distribution"_qs, this));
    // The chart receives its own copy of the points, while the card keeps m_points for its
    // accessor.
    column()->addWidget(new DistributionLine(m_points, this));
}

}  // namespace app
