/*
 * Lays out four labelled durations as a two-by-two grid, turning each count of seconds into text
 * once, in the constructor.
 */
#include "app/screens/test_result/time_stats_grid.h"

#include <QGridLayout>

#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_rules.h"

namespace app {

TimeStatsGrid::TimeStatsGrid(Times times, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TimeStatsGrid"_qs);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    const std::pair<QString, std::int64_t> cells[] = {{u"Total Time Consumed"_qs, times.total},
                                                      {u"Correct Answers"_qs, times.correct},
                                                      {u"Incorrect Answers"_qs, times.wrong},
                                                      {u"Unattempted Answers"_qs, times.unattempted}};
    // Integer division gives the row and the remainder the column, so the order of cells is the
    // reading order: index 2, "Incorrect Answers", lands in row 1, column 0.
    for (int i = 0; i < 4; ++i) {
        const auto& [label, seconds] = cells[i];
        grid->addWidget(ResultCard::labelOverValue(label, result_rules::durationText(seconds), this), i / 2,
                        i % 2);
    }
}

}  // namespace app
