#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <functional>
#include <vector>

namespace app {

// A scrolling list whose rows are widgets made only when they come into view and dropped once
// they are well out of it. Row extents are measured when a row is made; rows not yet made count
// with the extent of the first one.
class LazyListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    using ItemBuilder = std::function<QWidget*(QWidget* parent, int position)>;

    LazyListView(ItemBuilder itemBuilder, int itemCount, Qt::Orientation orientation = Qt::Vertical,
                 QWidget* parent = nullptr);

    void setItemCount(int count);
    int itemCount() const { return count_; }
    // Takes only the extent of its rows and builds them all (for lists inside other scrolling
    // content).
    void setShrinkWrap(bool shrinkWrap);
    void setLeadingGap(int gap);

    // The row widget at `position` while it exists, else null.
    QWidget* rowWidget(int position) const { return rows_.value(position, nullptr); }
    int liveRows() const { return static_cast<int>(rows_.size()); }
    // How many row widgets were ever made.
    int rowsCreated() const { return created_; }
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

    ItemBuilder builder_;
    int count_ = 0;
    Qt::Orientation orientation_;
    bool shrinkWrap_ = false;
    int leadingGap_ = 0;
    int estimate_ = 0;
    std::vector<int> extents_;  // 0: not measured yet
    QHash<int, QWidget*> rows_;
    int created_ = 0;
    bool laying_ = false;
};

}  // namespace app
