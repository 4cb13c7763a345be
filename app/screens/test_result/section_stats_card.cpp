/*
 * Fills a result card from top to bottom with one section's name, marks, question counts and time
 * sums, all read once from the record during construction.
 */
#include "app/screens/test_result/section_stats_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_result/time_stats_grid.h"

namespace app {

// Nothing of the section is kept, so showing changed figures takes a new card. The rows go into
// the column that the base card provides.
SectionStatsCard::SectionStatsCard(const SectionOverviewEntity& section, QWidget* parent)
    : ResultCard(parent) {
    setObjectName(u"SectionStatsCard"_qs);
    column()->addWidget(heading(QString::fromStdString(section.sectionName), this));
    column()->addWidget(text(u"Section Marks"_qs, this, 14, true));
    auto* marks = new QHBoxLayout;
    marks->addWidget(
        labelOverValue(u"Score"_qs, QString::fromStdString(number_text::decimalText(section.score)), this));
    marks->addWidget(labelOverValue(u"Cutt off score"_qs, QString::fromStdString(section.cutoffScore), this));
    column()->addLayout(marks);
    column()->addWidget(text(u"Section Question Stats"_qs, this, 14, true));
    auto* counts = new QHBoxLayout;
    // These are the tabbed screen's colours; SectionWiseStats takes the brighter ones for the same
    // counts.
    counts->addWidget(
        labelOverValue(u"Correct"_qs, QString::number(section.correct), this, result_rules::kCorrect));
    counts->addWidget(
        labelOverValue(u"Incorrect"_qs, QString::number(section.incorrect), this, result_rules::kIncorrect));
    counts->addWidget(labelOverValue(u"Unattempted"_qs, QString::number(section.unattempted), this,
                                     result_rules::kUnattempted));
    column()->addLayout(counts);
    column()->addWidget(text(u"Section Question Stats"_qs, this, 14, true));
    // The sums are passed by position as total, correct, wrong and unattempted, so their order
    // must be kept.
    column()->addWidget(
        new TimeStatsGrid({section.totalTimeConsumed, section.correctAnswerTimeConsumed,
                           section.wrongAnswerTimeConsumed, section.unAttemptedAnswerTimeConsumed},
                          this));
}

}  // namespace app
