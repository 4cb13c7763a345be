#include "app/ui/lazy_list_view.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace app {

namespace {
constexpr int kDefaultEstimate = 48;
constexpr int kMaxMeasurePasses = 3;
}  // namespace

LazyListView::LazyListView(ItemBuilder itemBuilder, int itemCount, Qt::Orientation orientation,
                           QWidget* parent)
    : QAbstractScrollArea(parent), builder_(std::move(itemBuilder)), orientation_(orientation) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(orientation_ == Qt::Horizontal ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(orientation_ == Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    scrollBar()->setSingleStep(20);
    setItemCount(itemCount);
}

QScrollBar* LazyListView::scrollBar() const {
    return orientation_ == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

void LazyListView::setItemCount(int count) {
    count = std::max(0, count);
    // Rows past the new end go; rows that stay keep their widgets.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it.key() >= count) {
            it.value()->hide();
            it.value()->deleteLater();
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    count_ = count;
    extents_.resize(static_cast<std::size_t>(count), 0);
    relayout();
    updateGeometry();
}

void LazyListView::setShrinkWrap(bool shrinkWrap) {
    shrinkWrap_ = shrinkWrap;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    relayout();
    updateGeometry();
}

void LazyListView::setLeadingGap(int gap) {
    leadingGap_ = std::max(0, gap);
    relayout();
}

int LazyListView::extentOf(int position) const {
    const int measured = extents_[static_cast<std::size_t>(position)];
    if (measured > 0) return measured;
    return estimate_ > 0 ? estimate_ : kDefaultEstimate;
}

int LazyListView::viewportExtent() const {
    return orientation_ == Qt::Vertical ? viewport()->height() : viewport()->width();
}

int LazyListView::crossExtent() const {
    return orientation_ == Qt::Vertical ? viewport()->width() : viewport()->height();
}

int LazyListView::totalExtent() const {
    int total = leadingGap_;
    for (int i = 0; i < count_; ++i) total += extentOf(i);
    return total;
}

QSize LazyListView::sizeHint() const {
    if (!shrinkWrap_) return QAbstractScrollArea::sizeHint();
    const int total = totalExtent();
    int cross = 0;
    for (auto* row : rows_) {
        const QSize hint = row->sizeHint();
        cross = std::max(cross, orientation_ == Qt::Vertical ? hint.width() : hint.height());
    }
    return orientation_ == Qt::Vertical ? QSize(cross, total) : QSize(total, cross);
}

QSize LazyListView::minimumSizeHint() const {
    return shrinkWrap_ ? sizeHint() : QAbstractScrollArea::minimumSizeHint();
}

void LazyListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void LazyListView::scrollContentsBy(int, int) {
    relayout();
}

bool LazyListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) relayout();
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyListView::relayout() {
    if (laying_) return;
    laying_ = true;
    const int cross = std::max(1, crossExtent());
    const int view = viewportExtent();
    std::vector<int> offsets(static_cast<std::size_t>(count_) + 1);
    int first = 0;
    int last = -1;
    int position = 0;
    for (int pass = 0; pass < kMaxMeasurePasses; ++pass) {
        offsets[0] = leadingGap_;
        for (int i = 0; i < count_; ++i) {
            offsets[static_cast<std::size_t>(i) + 1] = offsets[static_cast<std::size_t>(i)] + extentOf(i);
        }
        const int total = offsets.back();
        QScrollBar* bar = scrollBar();
        bar->setRange(0, shrinkWrap_ ? 0 : std::max(0, total - view));
        bar->setPageStep(std::max(1, view));
        position = bar->value();
        if (shrinkWrap_) {
            first = 0;
            last = count_ - 1;
        } else {
            const int overscan = view / 2;
            const int lo = position - overscan;
            const int hi = position + view + overscan;
            first = static_cast<int>(std::upper_bound(offsets.begin() + 1, offsets.end(), lo) -
                                     (offsets.begin() + 1));
            last = static_cast<int>(std::lower_bound(offsets.begin(), offsets.end() - 1, hi) -
                                    offsets.begin()) - 1;
            last = std::min(last, count_ - 1);
        }
        bool changed = false;
        for (int i = first; i <= last; ++i) {
            QWidget* row = rows_.value(i, nullptr);
            if (!row) {
                row = builder_ ? builder_(viewport(), i) : nullptr;
                if (!row) row = new QWidget;
                row->setParent(viewport());
                rows_.insert(i, row);
                ++created_;
                row->show();
            }
            // The row's own wish, within the limits it sets (a fixed height wins).
            int measured;
            if (orientation_ == Qt::Vertical) {
                measured = row->hasHeightForWidth() ? row->heightForWidth(cross) : row->sizeHint().height();
                measured = std::clamp(measured, row->minimumHeight(), row->maximumHeight());
            } else {
                measured = std::clamp(row->sizeHint().width(), row->minimumWidth(), row->maximumWidth());
            }
            measured = std::max(1, measured);
            if (estimate_ == 0) estimate_ = measured;
            if (extents_[static_cast<std::size_t>(i)] != measured) {
                extents_[static_cast<std::size_t>(i)] = measured;
                changed = true;
            }
        }
        if (!changed) break;
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        const int i = it.key();
        if (i < first || i > last) {
            it.value()->hide();
            it.value()->deleteLater();
            it = rows_.erase(it);
            continue;
        }
        const int start = offsets[static_cast<std::size_t>(i)] - position;
        const int extent = extentOf(i);
        it.value()->setGeometry(orientation_ == Qt::Vertical ? QRect(0, start, cross, extent)
                                                             : QRect(start, 0, extent, cross));
        ++it;
    }
    laying_ = false;
}

}  // namespace app
