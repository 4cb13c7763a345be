/*
 * Draws one answer key row as a coloured bar, the question number and the solution, all fixed at
 * construction; a missing number or solution becomes empty text.
 */
#include "app/screens/test_result/omr_result_attempt_tile.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/screens/test_result/result_card.h"

namespace app {

OmrResultAttemptTile::OmrResultAttemptTile(const QColor& color, const TestOmrSolution& row, QWidget* parent)
    : QWidget(parent),
      m_number(row.questionNo ? QString::number(*row.questionNo) : QString()),
      m_solution(QString::fromStdString(row.solution.value_or(""))) {
    setObjectName(u"OmrResultAttemptTile"_qs);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white card would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#OmrResultAttemptTile { background: white; border-radius: 8px; }"_qs);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 0);
    auto* bar = new QLabel(this);
    bar->setFixedWidth(5);
    bar->setMinimumHeight(44);
    bar->setStyleSheet(u"background: %1; border-radius: 2px;"_qs.arg(color.name()));
    layout->addWidget(bar);
    // The stretch of 1 gives this label the spare width, which pushes the solution to the right
    // edge.
    layout->addWidget(ResultCard::text(u"Question "_qs + m_number, this, 15, true), 1);
    layout->addWidget(ResultCard::text(m_solution, this, 15, true, color));
}

}  // namespace app
