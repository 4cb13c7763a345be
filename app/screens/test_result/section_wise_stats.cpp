/*
 * Builds a card with a section's name and round marks badge on top, and below it one column per
 * outcome, each stacking the label, the count and the time spent.
 */
#include "app/screens/test_result/section_wise_stats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/screens/test_result/result_rules.h"
#include "app/ui/elided_text.h"

namespace app {

SectionWiseStats::SectionWiseStats(const SectionOverviewEntity& section, QWidget* parent)
    : ResultCard(parent) {
    setObjectName(u"SectionWiseStats"_qs);
    auto* top = new QHBoxLayout;
    auto* name = new ElidedText(QString::fromStdString(section.sectionName), 2, this);
    name->setStyleSheet(u"font-size: 16px; font-weight: 600; border: none;"_qs);
    top->addWidget(name, 1);
    auto* marks =
        labelOverValue(u"Marks"_qs, QString::fromStdString(number_text::decimalText(section.score)), this);
    marks->setObjectName(u"sectionMarks"_qs);
    // A side of 72 with a radius of 36 gives a circle. The style selects by object name, so the
    // fill and rounding don't pass to the labels inside.
    marks->setFixedSize(72, 72);
    marks->setStyleSheet(u"#sectionMarks { background: #EEF5FF; border-radius: 36px; }"_qs);
    top->addWidget(marks);
    column()->addLayout(top);
    column()->addWidget(text(u"Section Question Stats"_qs, this, 14, true));
    auto* counts = new QHBoxLayout;
    // Each row ties an outcome's count to its own time sum and colour, so the loop below can treat
    // the three alike. The rows' order is the order on screen.
    const struct {
        QString label;
        std::int64_t count;
        std::int64_t seconds;
        QColor color;
    } columns[] = {
        {u"Correct"_qs, section.correct, section.correctAnswerTimeConsumed, result_rules::kCorrectBright},
        {u"Incorrect"_qs, section.incorrect, section.wrongAnswerTimeConsumed, result_rules::kIncorrectBright},
        {u"Unattempted"_qs, section.unattempted, section.unAttemptedAnswerTimeConsumed, Qt::black}};
    for (const auto& c : columns) {
        auto* cell = labelOverValue(c.label, QString::number(c.count), this, c.color);
        auto* time = text(u"In "_qs + result_rules::durationText(c.seconds), cell, 12);
        time->setObjectName(u"time"_qs);
        time->setAlignment(Qt::AlignCenter);
        // Relies on labelOverValue giving its cell a vertical box layout; with another kind the
        // cast would be invalid. The time then lands below the label and count.
        static_cast<QVBoxLayout*>(cell->layout())->addWidget(time);
        counts->addWidget(cell);
    }
    column()->addLayout(counts);
}

}  // namespace app
