/*
 * Lays out one top scorer as a row, converting the record's values to text once and using the same
 * strings for the labels and the getters.
 */
#include "app/screens/test_result/scorer_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_rules.h"
#include "app/ui/elided_text.h"

namespace app {

// The members are filled before the body runs, so the labels can be built from them. A null value
// becomes an empty text, and its label is still made, which keeps the row's shape.
ScorerCard::ScorerCard(const TopScorersModel& scorer, QWidget* parent)
    : QWidget(parent),
      m_rank(result_rules::valueText(scorer.rank)),
      m_name(result_rules::valueText(scorer.name)),
      m_marks(result_rules::valueText(scorer.marks)) {
    setObjectName(u"ScorerCard"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    auto* rank = new QLabel(m_rank, this);
    rank->setObjectName(u"scorerRank"_qs);
    // Half of this side is the 20px radius below, which makes the square a circle; change both
    // together.
    rank->setFixedSize(40, 40);
    rank->setAlignment(Qt::AlignCenter);
    rank->setStyleSheet(u"background: #F54235; color: white; border-radius: 20px; font-weight: 600;"_qs);
    row->addWidget(rank);
    auto* texts = new QVBoxLayout;
    auto* name = new ElidedText(m_name, 2, this);
    name->setObjectName(u"scorerName"_qs);
    name->setStyleSheet(u"font-size: 15px; font-weight: 600;"_qs);
    texts->addWidget(name);
    auto* marks = ResultCard::text(m_marks, this, 13);
    marks->setObjectName(u"scorerMarks"_qs);
    texts->addWidget(marks);
    row->addLayout(texts, 1);
}

}  // namespace app
