#pragma once

#include <QWidget>

#include "platform/embedder/chart_view.h"

class QLabel;

namespace app {

// One chart of the result statistics. The chart itself comes from the charts module, loaded with
// the first chart; when the module cannot be loaded the figures are shown as text instead.
class ResultChart : public QWidget {
    Q_OBJECT

public:
    ResultChart(platform::ChartSpec spec, int height, QWidget* parent = nullptr);

    const platform::ChartSpec& spec() const { return m_spec; }
    // The module's view, or null when the figures are shown as text.
    QWidget* chartView() const { return m_view; }
    // The figures' text ("Correct: 4" a line), shown only without the module.
    QString figuresText() const;
    // The tooltip of the last point the chart reported, empty for none.
    const QString& lastTooltip() const { return m_lastTooltip; }

private:
    platform::ChartSpec m_spec;
    QWidget* m_view = nullptr;
    QLabel* m_figures = nullptr;
    QString m_lastTooltip;
};

}  // namespace app
