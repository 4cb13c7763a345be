/*
 * Lays cards out in a grid whose column count follows the width. Construction and every resize run
 * placeTiles(), which refits the card heights but rebuilds the grid only when the column count
 * changes.
 */
#include "app/screens/classic_course/subject_grid.h"

#include <QGridLayout>
#include <QResizeEvent>

#include "app/helpers/ui_helper.h"
#include "app/screens/classic_course/course_walk_cards.h"

namespace app {

SubjectGrid::SubjectGrid(std::vector<SubjectCard*> cards, QWidget* parent)
    : QScrollArea(parent), m_cards(std::move(cards)) {
    setObjectName(u"subjectGrid"_qs);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_grid = new QWidget;
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(5, 5, 5, 5);
    m_gridLayout->setSpacing(kSpacing);
    for (SubjectCard* card : m_cards) card->setParent(m_grid);
    setWidget(m_grid);
    placeTiles();
}

void SubjectGrid::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeTiles();
}

void SubjectGrid::placeTiles() {
    if (m_cards.empty()) return;
    const int usable = std::max(1, width() - 10);
    // Rounds the count up, so tiles shrink to fill the row. At a width of 800, usable is 790 and
    // (790 + 259) / 260 gives 4 columns; each tile is then (790 - 30) / 4 = 190 wide and, at ratio
    // 0.9, 211 high.
    const int columns = std::max(1, (usable + kSpacing + kMaxTileWidth - 1) / (kMaxTileWidth + kSpacing));
    const int tileWidth = (usable - (columns - 1) * kSpacing) / columns;
    const double ratio = UIHelper::isTabletScreen() ? 1.0 : 0.9;
    for (SubjectCard* card : m_cards) card->setFixedHeight(qRound(tileWidth / ratio));
    // m_columns starts at 0, so the first call with cards gets past this test and fills the grid.
    if (columns == m_columns) return;
    m_columns = columns;
    for (SubjectCard* card : m_cards) m_gridLayout->removeWidget(card);
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        m_gridLayout->addWidget(m_cards[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    m_gridLayout->setRowStretch(static_cast<int>(m_cards.size() + columns - 1) / columns, 1);
}

}  // namespace app
