/*
 * Stacks a heading, a legend of the three outcome colours and a TimeStatsCard in the column
 * inherited from ResultCard. The constructor does all the work, and m_timeStats is kept so that
 * timeStats() can hand the card out.
 */
#include "app/screens/test_result/semi_doughnut_chart.h"

#include <QVBoxLayout>

#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_result/time_stats_card.h"

namespace app {

SemiDoughnutChart::SemiDoughnutChart(const OverviewEntity& overview, QWidget* parent) : ResultCard(parent) {
    setObjectName(u"SemiDoughnutChart"_qs);
    column()->addWidget(heading(u"Time Stats"_qs, this));
    column()->addWidget(legend({{u"Correct"_qs, result_rules::kCorrect},
                                {u"Incorrect"_qs, result_rules::kIncorrect},
                                {u"Unattempted"_qs, result_rules::kUnattempted}},
                               this));
    m_timeStats = new TimeStatsCard(overview, this);
    column()->addWidget(m_timeStats);
}

}  // namespace app
