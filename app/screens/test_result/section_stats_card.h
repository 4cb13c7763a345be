#pragma once

#include "app/models/test_paper/section_overview_entity.h"
#include "app/screens/test_result/result_card.h"

namespace app {

// One section of the tabbed overview: its marks, cutoff, counts and time sums.
class SectionStatsCard : public ResultCard {
    Q_OBJECT

public:
    explicit SectionStatsCard(const SectionOverviewEntity& section, QWidget* parent = nullptr);
};

}  // namespace app
