/*
 * Fills a result card from top to bottom with a heading, a colour legend and a chart, all placed
 * in the column that the base class supplies.
 */
#include "app/screens/test_result/time_stats.h"

#include <QVBoxLayout>

#include "app/screens/test_result/result_chart.h"
#include "app/screens/test_result/result_chart_specs.h"
#include "app/screens/test_result/result_rules.h"

namespace app {

TimeStats::TimeStats(const OverviewEntity& overview, QWidget* parent) : ResultCard(parent) {
    setObjectName(u"TimeStats"_qs);
    column()->addWidget(heading(u"Time Stats"_qs, this));
    // These colours are set apart from the chart's spec, so both must agree for the legend to
    // hold.
    column()->addWidget(legend({{u"Correct"_qs, result_rules::kCorrectBright},
                                {u"Incorrect"_qs, result_rules::kIncorrectBright},
                                {u"Unattempted"_qs, result_rules::kUnattemptedCyan}},
                               this));
    m_chart = new ResultChart(result_chart_specs::timeStats(overview), 220, this);
    column()->addWidget(m_chart);
}

}  // namespace app
