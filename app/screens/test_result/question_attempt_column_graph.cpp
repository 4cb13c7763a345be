/*
 * Wraps a single ResultChart, 200 pixels high, around the bar spec that questionAttemptColumns
 * makes from the overview's three counts.
 */
#include "app/screens/test_result/question_attempt_column_graph.h"

#include <QVBoxLayout>

#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/result_chart_specs.h"

namespace app {

QuestionAttemptColumnGraph::QuestionAttemptColumnGraph(const OverviewEntity& overview, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"QuestionAttemptColumnGraph"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The chart is created before any call to data(), which dereferences m_chart without a check.
    m_chart = new ResultChart(result_chart_specs::questionAttemptColumns(overview.correct, overview.incorrect,
                                                                         overview.unattempted),
                              200, this);
    column->addWidget(m_chart);
}

// The reference points into the chart's own spec, so it is valid only while this widget and its
// chart live.
const std::vector<platform::ChartPoint>& QuestionAttemptColumnGraph::data() const {
    return m_chart->spec().points;
}

}  // namespace app
