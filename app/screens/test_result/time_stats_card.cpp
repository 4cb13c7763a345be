/*
 * Stacks a chart above a grid of times, both filled from the same overview during construction.
 */
#include "app/screens/test_result/time_stats_card.h"

#include <QVBoxLayout>

#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/result_chart_specs.h"
#include "app/screens/test_result/time_stats_grid.h"

namespace app {

TimeStatsCard::TimeStatsCard(const OverviewEntity& overview, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TimeStatsCard"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The angles are fixed here, once: the chart is never rebuilt.
    m_chart = new ResultChart(result_chart_specs::timeStatsCard(overview), 220, this);
    column->addWidget(m_chart);
    // The four sums are matched by position to total, correct, wrong and unattempted; they share
    // one type, so the compiler would not notice a swap.
    column->addWidget(
        new TimeStatsGrid({overview.totalTimeConsumed, overview.correctAnswerTimeConsumed,
                           overview.wrongAnswerTimeConsumed, overview.unAttemptedAnswerTimeConsumed},
                          this));
}

}  // namespace app
