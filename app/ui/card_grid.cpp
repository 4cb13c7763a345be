/*
 * Lays cards out in rows of equal cells, each row as high as its tallest card. heightForWidth()
 * and place() go through the same steps, columns, then cell width, then row heights, so a change
 * to one must be made in the other or the cards no longer fit the height the grid asked for.
 */
#include "app/ui/card_grid.h"

#include "platform/ui/responsive.h"

#include <algorithm>

namespace app {

CardGrid::CardGrid(Params params, QWidget* parent) : SelfPlacingWidget(parent), m_params(params) {
    setObjectName(u"CardGrid"_qs);
    // The window's class decides the columns too: a phone keeps one at any width.
    if (m_params.columns <= 0)
        connect(&platform::Responsive::instance(), &platform::Responsive::changed, this, &CardGrid::replace);
}

void CardGrid::add(QWidget* card) {
    if (!card) return;
    card->setParent(this);
    m_cards.push_back(card);
    // setParent() hides a widget, so the card has to be shown again.
    card->show();
    replace();
}

QWidget* CardGrid::card(int index) const {
    return index >= 0 && index < count() ? m_cards[static_cast<std::size_t>(index)] : nullptr;
}

int CardGrid::columnsFor(int width) const {
    if (m_params.columns > 0) return m_params.columns;
    // With a limit of 300 and a spacing of 20, two full cards need 620, and 620 + 20 is exactly
    // two shares of 320.
    const int maxCard =
        m_params.maxCardWidth > 0 ? m_params.maxCardWidth : platform::Responsive::kMaxCardWidth;
    // The spacing between cards counts as part of each card's share.
    return platform::Responsive::instance().gridColumns(width + m_params.spacing, maxCard + m_params.spacing);
}

int CardGrid::cellWidth(int width, int columns) const {
    // The gaps come off first: 310 wide with three columns and a spacing of 10 leaves 290, so
    // cells of 96 and two pixels spare on the right. The floor of 1 covers a grid narrower than
    // its gaps.
    return std::max(1, (width - (columns - 1) * m_params.spacing) / columns);
}

int CardGrid::rowHeight(int first, int columns, int cellWidth) const {
    int height = 0;
    for (int i = first; i < std::min(count(), first + columns); ++i) {
        const QWidget* card = m_cards[static_cast<std::size_t>(i)];
        const int wish =
            card->hasHeightForWidth() ? card->heightForWidth(cellWidth) : card->sizeHint().height();
        // A card's own height limits win over its wish, and the tallest result sets the row.
        height = std::max(height, std::clamp(wish, card->minimumHeight(), card->maximumHeight()));
    }
    return height;
}

int CardGrid::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    const int cell = cellWidth(width, columns);
    int height = 0;
    for (int first = 0; first < count(); first += columns) {
        if (first > 0) height += m_params.spacing;
        height += rowHeight(first, columns, cell);
    }
    return height;
}

void CardGrid::place() {
    const int columns = columnsFor(width());
    const int cell = cellWidth(width(), columns);
    int y = 0;
    for (int first = 0; first < count(); first += columns) {
        const int height = rowHeight(first, columns, cell);
        // A short last row keeps the same cell width instead of stretching its cards.
        for (int i = first; i < std::min(count(), first + columns); ++i)
            m_cards[static_cast<std::size_t>(i)]->setGeometry((i - first) * (cell + m_params.spacing), y,
                                                              cell, height);
        y += height + m_params.spacing;
    }
}

}  // namespace app
