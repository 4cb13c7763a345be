#pragma once

#include "app/models/test_paper/section_overview_entity.h"
#include "app/screens/test_result/result_card.h"

namespace app {

// One section of the one-page result: its name and marks, and its counts with their times.
class SectionWiseStats : public ResultCard {
    Q_OBJECT

public:
    explicit SectionWiseStats(const SectionOverviewEntity& section, QWidget* parent = nullptr);
};

}  // namespace app
