#pragma once

#include "app/models/test_paper/overview_entity.h"
#include "app/screens/test_result/result_card.h"

namespace app {

class TimeStatsCard;

// The overview's "Time Stats" card: the legend and the half doughnut with its time grid.
class SemiDoughnutChart : public ResultCard {
    Q_OBJECT

public:
    explicit SemiDoughnutChart(const OverviewEntity& overview, QWidget* parent = nullptr);
    TimeStatsCard* timeStats() const { return m_timeStats; }

private:
    TimeStatsCard* m_timeStats = nullptr;
};

}  // namespace app
