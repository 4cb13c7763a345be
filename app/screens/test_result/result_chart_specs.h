#pragma once

#include <cstdint>

#include "platform/embedder/chart_view.h"

namespace app {

struct OverviewEntity;

// The charts of the result statistics as plain data for the charts module: slices or columns in
// the order drawn, with their colours and labels.
namespace result_chart_specs {

// The question-stats doughnut of the one-page result: unattempted, incorrect, correct, each
// labelled inside with its count as decimal text ("4.0").
platform::ChartSpec questionStats(const OverviewEntity& overview);
// The time-stats pie of the one-page result: the same three slices, labelled with their counts.
platform::ChartSpec timeStats(const OverviewEntity& overview);
// The half doughnut of the tabbed overview: correct, incorrect, unattempted over the upper half,
// hole 0.7, counts inside, a tooltip on hover.
platform::ChartSpec timeStatsCard(const OverviewEntity& overview);
// The column graph of the tabbed overview: one set "No of Questions" in #088EFF, columns at 0.7
// of the category width, a tooltip on click.
platform::ChartSpec questionAttemptColumns(std::int64_t correct, std::int64_t incorrect,
                                           std::int64_t unattempted);

}  // namespace result_chart_specs
}  // namespace app
