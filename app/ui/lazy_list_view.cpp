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
    : QAbstractScrollArea(parent), m_builder(std::move(itemBuilder)), m_orientation(orientation) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(m_orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(m_orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    scrollBar()->setSingleStep(20);
    setItemCount(itemCount);
}

QScrollBar* LazyListView::scrollBar() const {
    return m_orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

void LazyListView::setItemCount(int count) {
    count = std::max(0, count);
    // Rows past the new end go; rows that stay keep their widgets.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it.key() >= count) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    m_count = count;
    m_extents.resize(static_cast<std::size_t>(count), 0);
    relayout();
    updateGeometry();
}

void LazyListView::setShrinkWrap(bool shrinkWrap) {
    m_shrinkWrap = shrinkWrap;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    relayout();
    updateGeometry();
}

void LazyListView::setLeadingGap(int gap) {
    m_leadingGap = std::max(0, gap);
    relayout();
}

int LazyListView::extentOf(int position) const {
    const int measured = m_extents[static_cast<std::size_t>(position)];
    if (measured > 0) return measured;
    return m_estimate > 0 ? m_estimate : kDefaultEstimate;
}

int LazyListView::viewportExtent() const {
    return m_orientation == Qt::Vertical ? viewport()->height() : viewport()->width();
}

int LazyListView::crossExtent() const {
    return m_orientation == Qt::Vertical ? viewport()->width() : viewport()->height();
}

int LazyListView::totalExtent() const {
    int total = m_leadingGap;
    for (int i = 0; i < m_count; ++i) total += extentOf(i);
    return total;
}

QSize LazyListView::sizeHint() const {
    if (!m_shrinkWrap) return QAbstractScrollArea::sizeHint();
    const int total = totalExtent();
    int cross = 0;
    for (auto* row : m_rows) {
        const QSize hint = row->sizeHint();
        cross = std::max(cross, m_orientation == Qt::Vertical ? hint.width() : hint.height());
    }
    return m_orientation == Qt::Vertical ? QSize(cross, total) : QSize(total, cross);
}

QSize LazyListView::minimumSizeHint() const {
    return m_shrinkWrap ? sizeHint() : QAbstractScrollArea::minimumSizeHint();
}

void LazyListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void LazyListView::scrollContentsBy(int, int) { relayout(); }

bool LazyListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) relayout();
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyListView::relayout() {
    if (m_laying) return;
    m_laying = true;
    const int cross = std::max(1, crossExtent());
    const int view = viewportExtent();
    std::vector<int> offsets(static_cast<std::size_t>(m_count) + 1);
    int first = 0;
    int last = -1;
    int position = 0;
    for (int pass = 0; pass < kMaxMeasurePasses; ++pass) {
        offsets[0] = m_leadingGap;
        for (int i = 0; i < m_count; ++i) {
            offsets[static_cast<std::size_t>(i) + 1] = offsets[static_cast<std::size_t>(i)] + extentOf(i);
        }
        const int total = offsets.back();
        QScrollBar* bar = scrollBar();
        bar->setRange(0, m_shrinkWrap ? 0 : std::max(0, total - view));
        bar->setPageStep(std::max(1, view));
        position = bar->value();
        if (m_shrinkWrap) {
            first = 0;
            last = m_count - 1;
        } else {
            const int overscan = view / 2;
            const int lo = position - overscan;
            const int hi = position + view + overscan;
            first = static_cast<int>(std::upper_bound(offsets.begin() + 1, offsets.end(), lo) -
                                     (offsets.begin() + 1));
            last =
                static_cast<int>(std::lower_bound(offsets.begin(), offsets.end() - 1, hi) - offsets.begin()) -
                1;
            last = std::min(last, m_count - 1);
        }
        bool changed = false;
        for (int i = first; i <= last; ++i) {
            QWidget* row = m_rows.value(i, nullptr);
            if (!row) {
                row = m_builder ? m_builder(viewport(), i) : nullptr;
                if (!row) row = new QWidget;
                row->setParent(viewport());
                m_rows.insert(i, row);
                ++m_created;
                row->show();
            }
            // The row's own wish, within the limits it sets (a fixed height wins).
            int measured;
            if (m_orientation == Qt::Vertical) {
                measured = row->hasHeightForWidth() ? row->heightForWidth(cross) : row->sizeHint().height();
                measured = std::clamp(measured, row->minimumHeight(), row->maximumHeight());
            } else {
                measured = std::clamp(row->sizeHint().width(), row->minimumWidth(), row->maximumWidth());
            }
            measured = std::max(1, measured);
            if (m_estimate == 0) m_estimate = measured;
            if (m_extents[static_cast<std::size_t>(i)] != measured) {
                m_extents[static_cast<std::size_t>(i)] = measured;
                changed = true;
            }
        }
        if (!changed) break;
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const int i = it.key();
        if (i < first || i > last) {
            it.value()->hide();
            it.value()->deleteLater();
            it = m_rows.erase(it);
            continue;
        }
        const int start = offsets[static_cast<std::size_t>(i)] - position;
        const int extent = extentOf(i);
        it.value()->setGeometry(m_orientation == Qt::Vertical ? QRect(0, start, cross, extent)
                                                              : QRect(start, 0, extent, cross));
        ++it;
    }
    m_laying = false;
}

}  // namespace app
