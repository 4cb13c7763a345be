/*
 * Shows a chart spec at a fixed height, either as a view made by platform::ChartView or, when that
 * returns null, as lines of text. Exactly one of m_view and m_figures is set after construction.
 */
#include "app/screens/test_result/result_chart.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace app {

ResultChart::ResultChart(platform::ChartSpec spec, int height, QWidget* parent)
    : QWidget(parent), m_spec(std::move(spec)) {
    setObjectName(u"ResultChart"_qs);
    setFixedHeight(height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The callback may outlive this widget, so it holds a QPointer, which turns null on deletion.
    // Events with an empty tooltip keep the previous one.
    QPointer<ResultChart> self(this);
    m_view = platform::ChartView::create(m_spec, this, [self](const platform::ChartPointEvent& event) {
        if (self && !event.tooltip.isEmpty()) self->m_lastTooltip = event.tooltip;
    });
    if (m_view) {
        column->addWidget(m_view);
        return;
    }
    QStringList lines;
    // A point's own text wins over its number.
    for (const platform::ChartPoint& point : m_spec.points)
        lines << point.label + u": "_qs + (point.text.isEmpty() ? QString::number(point.value) : point.text);
    m_figures = new QLabel(lines.join(u'\n'), this);
    m_figures->setObjectName(u"chartFigures"_qs);
    m_figures->setAlignment(Qt::AlignCenter);
    column->addWidget(m_figures);
}

QString ResultChart::figuresText() const { return m_figures ? m_figures->text() : QString(); }

}  // namespace app
