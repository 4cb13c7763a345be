#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

// A chart described by plain data, drawn by the charts module (libplatform_charts.so), which is
// loaded with the first chart: nothing else links Qt Charts, so a start never maps it.
struct ChartPoint {
    QString label;  // the slice's or category's name
    double value = 0;
    QColor color;
    QString text;  // shown on the slice or above the column; nothing when empty

    bool operator==(const ChartPoint&) const = default;
};

struct ChartSpec {
    enum class Kind { pie, bar };
    enum class Tooltip { none, onHover, onClick };

    Kind kind = Kind::pie;
    std::vector<ChartPoint> points;
    Tooltip tooltip = Tooltip::none;
    // A pie: the hole's share of the radius (0 for none) and its angles in degrees, clockwise
    // from 12 o'clock (-90 to 90 is the upper half).
    double holeSize = 0;
    double startAngle = 0;
    double endAngle = 360;
    // Columns: one set of this name and colour, at this share of the category width, labelled
    // above their ends, over a category axis below and a value axis on the left.
    QString setName;
    QColor barColor;
    double barWidth = 0.5;
    QString categoryAxisName;

    bool operator==(const ChartSpec&) const = default;
};

// A point the pointer rests on (hovered true, then false when it leaves) or pressed.
struct ChartPointEvent {
    enum class Kind { hover, click };
    Kind kind = Kind::hover;
    int index = 0;
    bool hovered = false;
    QString tooltip;  // what the chart showed for it, empty when it showed none
};
using ChartEventHandler = std::function<void(const ChartPointEvent&)>;

class ChartView {
public:
    ChartView() = delete;

    // The chart's view (a QChartView with the legend hidden, painted without OpenGL), or null
    // when the module cannot be loaded; `error` then says why.
    static QWidget* create(const ChartSpec& spec, QWidget* parent, ChartEventHandler events = {},
                           QString* error = nullptr);
    // Whether a chart was asked for in this process (and the module loaded with it).
    static bool isModuleLoaded();
};

using ChartViewEntry = QWidget* (*)(const ChartSpec& spec, QWidget* parent, ChartEventHandler events);
inline constexpr const char* kChartViewName = "velmora_create_chart_view";

}  // namespace platform
