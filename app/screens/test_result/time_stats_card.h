#pragma once

#include <QWidget>

#include "app/models/test_paper/overview_entity.h"

namespace app {

class ResultChart;

// The half doughnut of the attempt's counts over the grid of its time sums.
class TimeStatsCard : public QWidget {
    Q_OBJECT

public:
    explicit TimeStatsCard(const OverviewEntity& overview, QWidget* parent = nullptr);
    ResultChart* chart() const { return m_chart; }

private:
    ResultChart* m_chart = nullptr;
};

}  // namespace app
