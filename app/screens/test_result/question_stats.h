#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/overview_entity.h"
#include "app/models/test_result/rank_data.h"
#include "app/screens/test_result/result_card.h"

namespace app {

class ResultChart;

// The one-page result's "Question Stats" card: the stat tiles, the doughnut of the counts, the
// legend, the solution picture and the solution links.
class QuestionStats : public ResultCard {
    Q_OBJECT

public:
    QuestionStats(const OverviewEntity& overview, const std::optional<RankData>& rank,
                  const nlohmann::ordered_json& test, QWidget* parent = nullptr);

    // The tiles' "label: value" texts, in order.
    QStringList tileTexts() const { return m_tiles; }
    QStringList buttonCaptions() const { return m_buttons; }
    ResultChart* chart() const { return m_chart; }

private:
    QStringList m_tiles;
    QStringList m_buttons;
    ResultChart* m_chart = nullptr;
};

}  // namespace app
