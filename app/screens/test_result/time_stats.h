#pragma once

#include "app/models/test_paper/overview_entity.h"
#include "app/screens/test_result/result_card.h"

namespace app {

class ResultChart;

// The one-page result's "Time Stats" card: the legend and a pie of the three counts.
class TimeStats : public ResultCard {
    Q_OBJECT

public:
    explicit TimeStats(const OverviewEntity& overview, QWidget* parent = nullptr);
    ResultChart* chart() const { return m_chart; }

private:
    ResultChart* m_chart = nullptr;
};

}  // namespace app
