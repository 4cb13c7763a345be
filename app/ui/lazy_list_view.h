#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <functional>
#include <vector>

namespace app {

// A scrolling list whose rows are widgets made only when they come into view and dropped once
// they are well out of it (or, with a row recycler, kept and handed to the next position that
// comes into view). Row extents are measured when a row is made or given a new position, and
// again when the list's width changes or a row asks for a new layout; rows not yet shown count
// with the extent of the first one.
class LazyListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    using ItemBuilder = std::function<QWidget*(QWidget* parent, int position)>;

    // Rows that leave the view wait, hidden, for a position of the same kind, which `bind` then
    // shows in them, instead of a row being made anew. `kind` (null: every row is of one kind)
    // says which rows can take each other's place; `bind` returning false drops the row and a
    // new one is made. A card grid makes its rows anew.
    struct RowRecycler {
        std::function<int(int position)> kind;
        std::function<bool(QWidget* row, int position)> bind;
    };

    LazyListView(ItemBuilder itemBuilder, int itemCount, Qt::Orientation orientation = Qt::Vertical,
                 QWidget* parent = nullptr);

    void setItemCount(int count);
    int itemCount() const { return m_items; }
    // `removed` items at `at` gave way to `inserted` new ones: the rows of the items after them
    // keep their widgets and measures at their new positions (a chat's older page goes in above
    // what is shown without a row being made again).
    void replaceItems(int at, int removed, int inserted);
    // Takes only the extent of its rows and builds them all (for lists inside other scrolling
    // content).
    void setShrinkWrap(bool shrinkWrap);
    void setLeadingGap(int gap);
    // A widget of the list's own shown in the leading gap, above the first row.
    void setLeadingWidget(QWidget* widget);
    // Rows that do not fill the view sit at its end (a chat's newest message at the bottom).
    void setEndAligned(bool on);
    // Lays the items out as a grid of cards, as many to a row as the window's responsive rule
    // gives for the list's width with no card wider than `maxCardWidth` (one on a phone).
    void setCardGrid(int maxCardWidth);
    int columns() const { return m_columns; }
    // Keeps the rows of a vertical list within a centred reading column on wide windows.
    void setReadingColumn(bool on);

    void setRowRecycler(RowRecycler recycler);
    // Fills the list's background with its palette's window colour (what a page's scaffold gives
    // the widgets in it) instead of leaving the page behind it showing. A filled list scrolls by
    // moving the pixels already drawn and paints only the strip that comes into view; an unfilled
    // one paints its whole view at every step.
    void setFilledBackground(bool on);
    // Until the list has painted once it makes only the rows its view shows; the rows just past
    // the view's edges follow right after that first frame.
    void setFirstScreenfulFirst(bool on);

    // The row widget (a grid's card) at `position` while it exists, else null.
    QWidget* rowWidget(int position) const;
    int liveRows() const { return static_cast<int>(m_rows.size()); }
    // The positions that have a row widget, in order.
    std::vector<int> rowPositions() const;
    // How many row widgets were ever made.
    int rowsCreated() const { return m_created; }
    // How many times a waiting row was given a new position.
    int rowsRebound() const { return m_rebound; }
    // The scroll bar of the list's axis, the "controller" a screen listens to.
    QScrollBar* scrollBar() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    int extentOf(int position) const;
    int offsetOf(int position) const;
    int totalExtent() const;
    int viewportExtent() const;
    int crossExtent() const;
    void relayout();
    QWidget* makeRow(int row);
    QWidget* takeRow(int row);
    void releaseRow(int row, QWidget* widget);
    void dropRows();
    void fitColumns();
    void setExtent(int position, int extent);
    void updateOffsets() const;
    int measure(QWidget* row, int cross) const;

    ItemBuilder m_builder;
    int m_count = 0;  // rows: the items, or a grid's rows of them
    int m_items = 0;
    int m_columns = 1;
    int m_maxCardWidth = 0;  // 0: not a grid
    bool m_readingColumn = false;
    Qt::Orientation m_orientation;
    bool m_shrinkWrap = false;
    int m_leadingGap = 0;
    QWidget* m_leading = nullptr;
    bool m_endAligned = false;
    int m_estimate = 0;
    std::vector<int> m_extents;  // 0: not measured yet
    // Where each row starts (and, last, the end): valid below m_offsetsFrom.
    mutable std::vector<int> m_offsets;
    mutable int m_offsetsFrom = 0;
    QHash<int, QWidget*> m_rows;
    RowRecycler m_recycler;
    QHash<int, std::vector<QWidget*>> m_spare;  // waiting rows by kind
    int m_created = 0;
    int m_rebound = 0;
    int m_measuredCross = -1;  // the width the live rows were measured at
    bool m_remeasure = true;
    bool m_firstScreenfulFirst = false;
    bool m_painted = false;
    bool m_laying = false;
};

}  // namespace app
