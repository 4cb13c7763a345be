#pragma once

#include <QWidget>
#include <vector>

namespace app {

// The height `widget` takes at `width`: what it asks for at that width (its hint without a
// height-for-width rule), within its bounds.
int heightAtWidth(const QWidget* widget, int width);

// Cards in rows, each in an equal share of its row and as high as the highest card of the row
// wants: as many to a row as the window's responsive rule gives for the grid's width with no card
// wider than `maxCardWidth` (one on a phone), or a fixed number for a list that lays its rows out
// itself. A card's picture is bounded by its card, so a wide window shows more cards, not larger.
class CardGrid : public QWidget {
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

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int cellWidth(int width, int columns) const;
    // The height of the row of cards from `first`, `cellWidth` wide each.
    int rowHeight(int first, int columns, int cellWidth) const;
    void placeCards();

    Params m_params;
    std::vector<QWidget*> m_cards;
};

}  // namespace app
