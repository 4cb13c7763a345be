#pragma once

#include "app/ui/self_placing_widget.h"

#include <vector>

namespace app {

// Cards in rows, each in an equal share of its row and as high as the highest card of the row
// wants: as many to a row as the window's responsive rule gives for the grid's width with no card
// wider than `maxCardWidth` (one on a phone), or a fixed number for a list that lays its rows out
// itself. A card's picture is bounded by its card, so a wide window shows more cards, not larger.
class CardGrid : public SelfPlacingWidget {
    Q_OBJECT

public:
    struct Params {
        int maxCardWidth = 0;  // 0: the kit's card width
        int columns = 0;       // 0: by the width
        int spacing = 0;       // between cards, across and down
    };

    explicit CardGrid(Params params, QWidget* parent = nullptr);

    // Takes `card` over as the grid's last card.
    void add(QWidget* card);
    QWidget* card(int index) const;
    int count() const { return static_cast<int>(m_cards.size()); }
    // The cards to a row at `width`.
    int columnsFor(int width) const;

    int heightForWidth(int width) const override;

protected:
    void place() override;

private:
    int cellWidth(int width, int columns) const;
    // The height of the row of cards from `first`, `cellWidth` wide each.
    int rowHeight(int first, int columns, int cellWidth) const;

    Params m_params;
    std::vector<QWidget*> m_cards;
};

}  // namespace app
