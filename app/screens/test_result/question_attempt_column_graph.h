#pragma once

#include <QWidget>
#include <vector>

#include "app/models/test_paper/overview_entity.h"
#include "platform/embedder/chart_view.h"

namespace app {

class ResultChart;

// The column graph of the attempt's counts: correct, incorrect, unattempted, 200 high.
class QuestionAttemptColumnGraph : public QWidget {
    Q_OBJECT

public:
    explicit QuestionAttemptColumnGraph(const OverviewEntity& overview, QWidget* parent = nullptr);
    // The points, built once with the graph.
    const std::vector<platform::ChartPoint>& data() const;
    ResultChart* chart() const { return m_chart; }

private:
    ResultChart* m_chart = nullptr;
};

}  // namespace app
