#pragma once

#include <QWidget>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_result/rank_data.h"

class QPushButton;

namespace app {

class QuestionAttemptColumnGraph;
class SemiDoughnutChart;

// The overview page of the tabbed result: the statistic rows, the solution media, the charts
// and one card per section.
class TestOverviewTab : public QWidget {
    Q_OBJECT

public:
    TestOverviewTab(OverviewEntity overview, std::optional<RankData> rank, nlohmann::ordered_json test,
                    QWidget* parent = nullptr);

    // The rows' "label : value" texts, in order.
    QStringList rowTexts() const;
    // The captions of the solution buttons, in order.
    QStringList solutionButtons() const;
    QPushButton* solutionButton(const QString& caption) const;
    QuestionAttemptColumnGraph* columnGraph() const { return m_columns; }
    SemiDoughnutChart* timeChart() const { return m_time; }
    // The picture of statistic row `key`: the app's result icon for it.
    static QString statPicture(const QString& key);

private:
    QWidget* statRow(const QString& key, const QString& label, const QString& value, QWidget* parent);

    OverviewEntity m_overview;
    std::optional<RankData> m_rank;
    nlohmann::ordered_json m_test;
    QStringList m_rowTexts;
    QList<QPushButton*> m_buttons;
    QuestionAttemptColumnGraph* m_columns = nullptr;
    SemiDoughnutChart* m_time = nullptr;
};

}  // namespace app
