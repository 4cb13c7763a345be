#pragma once

#include <QScrollArea>
#include <vector>

class QGridLayout;

namespace app {

class SubjectCard;

// Subject tiles in a scrolling grid: cells at most 250 wide and 10 apart, inset by 5, as many
// columns as fit; a cell's width to height is 1.0 on tablet-sized screens and 0.9 on others.
class SubjectGrid : public QScrollArea {
    Q_OBJECT

public:
    // Takes the cards over.
    explicit SubjectGrid(std::vector<SubjectCard*> cards, QWidget* parent = nullptr);

    const std::vector<SubjectCard*>& cards() const { return m_cards; }
    int columns() const { return m_columns; }

    static constexpr int kMaxTileWidth = 250;
    static constexpr int kSpacing = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    std::vector<SubjectCard*> m_cards;
    int m_columns = 0;
};

}  // namespace app
