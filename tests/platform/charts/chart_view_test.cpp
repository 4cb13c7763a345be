/*
 * Tests that a chart specification becomes the matching Qt Charts widget and that pointer events
 * on it come back as point events. Two sample specifications, a pie and a column chart, feed the
 * tests, which inspect the series, sets and axes behind the returned widget and count painted
 * pixels. Events are raised by emitting the Qt signals directly, without a mouse. The first test
 * needs a process in which no chart has been created yet, so it has to stay ahead of the others.
 */
#include "platform/embedder/chart_view.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Qt measures pie angles clockwise from the top, so -90 to 90 is the upper half. The values 4, 2
// and 0 share its 180 degrees as 120, 60 and 0.
platform::ChartSpec halfDoughnut() {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::pie;
    spec.holeSize = 0.7;
    spec.startAngle = -90;
    spec.endAngle = 90;
    spec.tooltip = platform::ChartSpec::Tooltip::onHover;
    spec.points = {{"Correct", 4, QColor(0x4C, 0xB1, 0x4B), "4"},
                   {"Incorrect", 2, QColor(0xF5, 0x42, 0x35), "2"},
                   {"Unattempted", 0, QColor(0x99, 0x99, 0x99), "0"}};
    return spec;
}

// Each point carries its own label text, such as "4.0", apart from its value, and all share the
// bar colour.
platform::ChartSpec columns() {
    platform::ChartSpec spec;
    spec.kind = platform::ChartSpec::Kind::bar;
    spec.setName = "No of Questions";
    spec.barColor = QColor(0x08, 0x8E, 0xFF);
    spec.barWidth = 0.7;
    spec.categoryAxisName = "Section Name";
    spec.tooltip = platform::ChartSpec::Tooltip::onClick;
    spec.points = {{"Correct", 4, spec.barColor, "4.0"},
                   {"Incorrect", 2, spec.barColor, "2.0"},
                   {"Unattempted", 1, spec.barColor, "1.0"}};
    return spec;
}

// Paints the view offscreen and counts the pixels of a colour, near enough for antialiasing.
int pixelsOf(QWidget* view, const QColor& color) {
    // The size is fixed because the pixel counts the tests ask for depend on it.
    view->resize(320, 240);
    view->show();
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 7: a red of 76 accepts 69 to 83. Blended edge
            // pixels further off are not counted, so the tests ask for a minimum and not an exact
            // number.
            if (std::abs(pixel.red() - color.red()) < 8 && std::abs(pixel.green() - color.green()) < 8 &&
                std::abs(pixel.blue() - color.blue()) < 8)
                ++count;
        }
    return count;
}

TEST(ChartView, TheModuleLoadsWithTheFirstChart) {
    // Holds only while nothing in this process has created a chart; creating the first one loads
    // the module.
    EXPECT_FALSE(platform::ChartView::isModuleLoaded());
    QString error;
    std::unique_ptr<QWidget> view(platform::ChartView::create(halfDoughnut(), nullptr, {}, &error));
    ASSERT_NE(view, nullptr) << error.toStdString();
    EXPECT_TRUE(platform::ChartView::isModuleLoaded());
}

TEST(ChartView, APieKeepsItsSlicesInOrderWithTheirAnglesHoleAndLabelsAndPaintsThem) {
    // The widget is created without a parent, so the unique_ptr is its sole owner. The event
    // callback and the error text can be left out.
    std::unique_ptr<QWidget> widget(platform::ChartView::create(halfDoughnut(), nullptr));
    auto* view = qobject_cast<QChartView*>(widget.get());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->chart()->legend()->isVisible());
    ASSERT_EQ(view->chart()->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(view->chart()->series().first());
    ASSERT_NE(pie, nullptr);
    EXPECT_DOUBLE_EQ(pie->holeSize(), 0.7);
    EXPECT_DOUBLE_EQ(pie->pieStartAngle(), -90);
    EXPECT_DOUBLE_EQ(pie->pieEndAngle(), 90);
    // The point with value 0 keeps its slice, so a slice's position is also the index of its
    // point.
    ASSERT_EQ(pie->count(), 3);
    const QList<QPieSlice*> slices = pie->slices();
    // A slice shows the point's label text, not its name "Correct".
    EXPECT_EQ(slices[0]->label(), "4");
    EXPECT_DOUBLE_EQ(slices[0]->value(), 4);
    EXPECT_EQ(slices[1]->color(), QColor(0xF5, 0x42, 0x35));
    EXPECT_TRUE(slices[0]->isLabelVisible());
    EXPECT_EQ(slices[0]->labelPosition(), QPieSlice::LabelInsideHorizontal);
    // The upper half is painted in the slices' colours; nothing else is green.
    EXPECT_GT(pixelsOf(widget.get(), QColor(0x4C, 0xB1, 0x4B)), 500);
    // This slice has half the value of the green one and so half its area, hence the lower
    // minimum.
    EXPECT_GT(pixelsOf(widget.get(), QColor(0xF5, 0x42, 0x35)), 200);
}

TEST(ChartView, ColumnsAreOneNamedSetWithTheirWidthLabelsAndAxes) {
    std::unique_ptr<QWidget> widget(platform::ChartView::create(columns(), nullptr));
    auto* view = qobject_cast<QChartView*>(widget.get());
    ASSERT_NE(view, nullptr);
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().first());
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(bars->barWidth(), 0.7);
    EXPECT_TRUE(bars->isLabelsVisible());
    EXPECT_EQ(bars->labelsPosition(), QAbstractBarSeries::LabelsOutsideEnd);
    // The three points are three values of one set, not three sets, so a position in the set is
    // the point's index.
    ASSERT_EQ(bars->count(), 1);
    QBarSet* set = bars->barSets().first();
    EXPECT_EQ(set->label(), "No of Questions");
    EXPECT_EQ(set->color(), QColor(0x08, 0x8E, 0xFF));
    ASSERT_EQ(set->count(), 3);
    EXPECT_DOUBLE_EQ(set->at(0), 4);
    EXPECT_DOUBLE_EQ(set->at(2), 1);
    const auto below = view->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(below.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(below.first());
    ASSERT_NE(categories, nullptr);
    // The point names go to the axis below the columns, in the order of the points.
    EXPECT_EQ(categories->categories(), (QStringList{"Correct", "Incorrect", "Unattempted"}));
    EXPECT_EQ(categories->titleText(), "Section Name");
    EXPECT_EQ(categories->alignment(), Qt::AlignBottom);
    const auto left = view->chart()->axes(Qt::Vertical);
    ASSERT_EQ(left.size(), 1);
    EXPECT_NE(qobject_cast<QValueAxis*>(left.first()), nullptr);
    EXPECT_GT(pixelsOf(widget.get(), QColor(0x08, 0x8E, 0xFF)), 1000);
}

TEST(ChartView, APressedColumnReportsItsPointWithItsTooltip) {
    // Declared before the widget, so the list the callback writes to outlives the chart.
    std::vector<platform::ChartPointEvent> seen;
    std::unique_ptr<QWidget> widget(platform::ChartView::create(
        columns(), nullptr, [&seen](const platform::ChartPointEvent& event) { seen.push_back(event); }));
    auto* view = qobject_cast<QChartView*>(widget.get());
    ASSERT_NE(view, nullptr);
    QBarSet* set = qobject_cast<QBarSeries*>(view->chart()->series().first())->barSets().first();
    // Emits the set's own signal for its second column, as a press on it would.
    set->clicked(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, platform::ChartPointEvent::Kind::click);
    EXPECT_EQ(seen[0].index, 1);
    // The tooltip is built from the point's name and its value 2, not from its label text "2.0".
    EXPECT_EQ(seen[0].tooltip, "Incorrect : 2");
    // Hovering a column of a chart with tooltips on click shows none.
    set->hovered(true, 0);
    // The hover is still reported as an event; only its tooltip stays empty.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].tooltip.isEmpty());
}

TEST(ChartView, AHoveredSliceReportsItsTooltip) {
    std::vector<platform::ChartPointEvent> seen;
    std::unique_ptr<QWidget> widget(platform::ChartView::create(
        halfDoughnut(), nullptr, [&seen](const platform::ChartPointEvent& event) { seen.push_back(event); }));
    auto* pie = qobject_cast<QPieSeries*>(qobject_cast<QChartView*>(widget.get())->chart()->series().first());
    // The slice's signal says only that the hover began, so the index 2 in the event has to come
    // from the slice's place in the pie. A slice of value 0 reports like the others.
    pie->slices()[2]->hovered(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].index, 2);
    EXPECT_TRUE(seen[0].hovered);
    // The value 0 is written out, so an empty slice still has a full tooltip.
    EXPECT_EQ(seen[0].tooltip, "Unattempted : 0");
}

}  // namespace
