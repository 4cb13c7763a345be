/*
 * Builds a Qt Charts widget from a ChartSpec, as a pie or as bars, and reports hovers and clicks
 * on its points. The exported function creates the chart and its view, then one builder fills the
 * series and connects its signals to reportPoint. That function handles the tooltip and afterwards
 * calls the owner's handler. The connected lambdas hold their own copies of the spec and the
 * handler, so the caller's spec need not outlive the call.
 */
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/embedder/chart_view.h"

namespace {

QString pointTooltip(const platform::ChartPoint& point) {
    return point.label + QStringLiteral(" : ") + QString::number(point.value);
}

// Shows the point's tooltip where the pointer is, when the chart has them for this kind of
// event, and tells the owner.
void reportPoint(QChartView* view, const platform::ChartSpec& spec, const platform::ChartEventHandler& events,
                 platform::ChartPointEvent::Kind kind, int index, bool hovered) {
    // Only entering a point shows a hover tip. Leaving it arrives with hovered false, which fails
    // this test and reaches the branch below that hides the tip.
    const bool showsTip = (kind == platform::ChartPointEvent::Kind::hover &&
                           spec.tooltip == platform::ChartSpec::Tooltip::onHover && hovered) ||
                          (kind == platform::ChartPointEvent::Kind::click &&
                           spec.tooltip == platform::ChartSpec::Tooltip::onClick);
    QString tip;
    // An index outside the points shows no tip, yet the event still goes out with that index.
    if (showsTip && index >= 0 && index < static_cast<int>(spec.points.size())) {
        tip = pointTooltip(spec.points[static_cast<std::size_t>(index)]);
        QToolTip::showText(QCursor::pos(), tip, view);
    } else if (kind == platform::ChartPointEvent::Kind::hover && !hovered &&
               spec.tooltip == platform::ChartSpec::Tooltip::onHover) {
        QToolTip::hideText();
    }
    // The tip is empty in the event unless one was shown just now, so the owner can tell the two
    // cases apart.
    if (events) events({kind, index, hovered, tip});
}

void buildPie(QChart* chart, QChartView* view, const platform::ChartSpec& spec,
              const platform::ChartEventHandler& events) {
    // The chart takes the series and axes over when they are added.
    auto* series = new QPieSeries;
    // Qt takes the hole as a fraction from 0 (a full pie) to 1, so a spec value of 1.4 becomes 1
    // and a negative one becomes 0.
    series->setHoleSize(std::clamp(spec.holeSize, 0.0, 1.0));
    series->setPieSize(1.0);
    series->setPieStartAngle(spec.startAngle);
    series->setPieEndAngle(spec.endAngle);
    for (std::size_t i = 0; i < spec.points.size(); ++i) {
        const platform::ChartPoint& point = spec.points[i];
        auto* slice = series->append(point.text, point.value);
        slice->setColor(point.color);
        slice->setBorderColor(Qt::white);
        // The slice carries the point's text, while the tooltip uses its label; a point without
        // text gets no label on its slice.
        slice->setLabelVisible(!point.text.isEmpty());
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        const int index = static_cast<int>(i);
        // The view is the context object, so the connection ends with it and the captured pointer
        // is not used afterwards. The index is captured by value, as each slice has to remember
        // its own place in spec.points.
        QObject::connect(slice, &QPieSlice::hovered, view, [view, spec, events, index](bool state) {
            reportPoint(view, spec, events, platform::ChartPointEvent::Kind::hover, index, state);
        });
        QObject::connect(slice, &QPieSlice::clicked, view, [view, spec, events, index] {
            reportPoint(view, spec, events, platform::ChartPointEvent::Kind::click, index, false);
        });
    }
    chart->addSeries(series);
}

void buildBars(QChart* chart, QChartView* view, const platform::ChartSpec& spec,
               const platform::ChartEventHandler& events) {
    auto* set = new QBarSet(spec.setName);
    set->setColor(spec.barColor);
    set->setBorderColor(spec.barColor);
    set->setLabelColor(Qt::black);
    QStringList categories;
    // Starting at 0 keeps the axis range valid when there are no points or only negative values.
    double highest = 0;
    for (const platform::ChartPoint& point : spec.points) {
        // Values and categories are appended in step, so the index the bar set reports is also the
        // index into spec.points that reportPoint needs.
        set->append(point.value);
        categories << point.label;
        highest = std::max(highest, point.value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setBarWidth(spec.barWidth);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // Qt replaces @value with the value of each bar.
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);

    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    categoryAxis->setTitleText(spec.categoryAxisName);
    categoryAxis->setTitleVisible(false);
    // The chart must already own both the series and the axis when they are attached, so addSeries
    // and addAxis come before attachAxis.
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    series->attachAxis(categoryAxis);
    // With a highest value of 7 the range ends at ceil(8.4) = 9 before Qt adjusts it to nice
    // numbers. With a highest value of 0 it ends at 1, so the range is not empty.
    auto* valueAxis = new QValueAxis;
    // Room above the highest column for its label, and ticks on whole numbers.
    valueAxis->setRange(0, std::max(1.0, std::ceil(highest * 1.2)));
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);

    QObject::connect(set, &QBarSet::clicked, view, [view, spec, events](int index) {
        reportPoint(view, spec, events, platform::ChartPointEvent::Kind::click, index, false);
    });
    QObject::connect(set, &QBarSet::hovered, view, [view, spec, events](bool state, int index) {
        reportPoint(view, spec, events, platform::ChartPointEvent::Kind::hover, index, state);
    });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* velmora_create_chart_view(
    const platform::ChartSpec& spec, QWidget* parent, platform::ChartEventHandler events) {
    auto* chart = new QChart;
    chart->legend()->hide();
    // The chart's own background and, further down, the view's are both cleared so that whatever
    // lies behind the widget shows through.
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    // The view takes ownership of the chart, and the parent owns the view; with a null parent the
    // caller has to delete the view.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setFrameShape(QFrame::NoFrame);
    if (spec.kind == platform::ChartSpec::Kind::pie)
        buildPie(chart, view, spec, events);
    else
        buildBars(chart, view, spec, events);
    return view;
}
