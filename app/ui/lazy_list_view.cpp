#include "app/ui/lazy_list_view.h"

#include "platform/ui/responsive.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace app {

namespace {
constexpr int kDefaultEstimate = 48;
constexpr int kMaxMeasurePasses = 3;

// One row of a card grid: its cards side by side in equal shares of the width, as high as the
// highest wants to be.
class GridRow : public QWidget {
public:
    GridRow(int columns, QWidget* parent) : QWidget(parent), m_columns(std::max(1, columns)) {}
    void add(QWidget* card) {
        card->setParent(this);
        m_cards.push_back(card);
        card->show();
    }
    QWidget* card(int column) const {
        return column < static_cast<int>(m_cards.size()) ? m_cards[static_cast<std::size_t>(column)]
                                                         : nullptr;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        int height = 0;
        for (QWidget* card : m_cards) {
            const int share = cellWidth(width);
            const int wish =
                card->hasHeightForWidth() ? card->heightForWidth(share) : card->sizeHint().height();
            height = std::max(height, std::clamp(wish, card->minimumHeight(), card->maximumHeight()));
        }
        return height;
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int share = cellWidth(width());
        for (std::size_t i = 0; i < m_cards.size(); ++i)
            m_cards[i]->setGeometry(static_cast<int>(i) * share, 0, share, height());
    }

private:
    int cellWidth(int width) const { return std::max(1, width / m_columns); }

    int m_columns;
    std::vector<QWidget*> m_cards;
};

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

QWidget* LazyListView::rowWidget(int position) const {
    if (m_columns <= 1) return m_rows.value(position, nullptr);
    const auto* row = static_cast<GridRow*>(m_rows.value(position / m_columns, nullptr));
    return row ? row->card(position % m_columns) : nullptr;
}

void LazyListView::setCardGrid(int maxCardWidth) {
    m_maxCardWidth = std::max(0, maxCardWidth);
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &LazyListView::fitColumns, Qt::UniqueConnection);
    fitColumns();
}

void LazyListView::setReadingColumn(bool on) {
    m_readingColumn = on;
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this, [this] { relayout(); });
    relayout();
}

void LazyListView::fitColumns() {
    const int columns =
        m_maxCardWidth > 0 && m_orientation == Qt::Vertical
            ? platform::Responsive::instance().gridColumns(viewport()->width(), m_maxCardWidth)
            : 1;
    if (columns == m_columns) return;
    m_columns = columns;
    dropRows();
    setItemCount(m_items);
}

void LazyListView::dropRows() {
    for (QWidget* row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_extents.assign(m_extents.size(), 0);
    m_estimate = 0;
}

QWidget* LazyListView::makeRow(int row) {
    if (m_columns <= 1) return m_builder ? m_builder(viewport(), row) : nullptr;
    auto* cards = new GridRow(m_columns, viewport());
    for (int position = row * m_columns; position < std::min(m_items, (row + 1) * m_columns); ++position) {
        QWidget* card = m_builder ? m_builder(cards, position) : nullptr;
        cards->add(card ? card : new QWidget);
    }
    return cards;
}

void LazyListView::setItemCount(int count) {
    m_items = std::max(0, count);
    // A grid's last row may gain cards: its rows are made anew.
    if (m_columns > 1) dropRows();
    count = m_columns > 1 ? (m_items + m_columns - 1) / m_columns : m_items;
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
    if (m_maxCardWidth > 0) fitColumns();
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
    // A reading column keeps a vertical list's rows centred within its width.
    const int fullCross = std::max(1, crossExtent());
    const int cross = m_readingColumn && m_orientation == Qt::Vertical
                          ? std::max(1, platform::Responsive::instance().readingWidth(fullCross))
                          : fullCross;
    const int inset = (fullCross - cross) / 2;
    const int view = viewportExtent();
    std::vector<int> offsets(static_cast<std::size_t>(m_count) + 1);
    int first = 0;
    int last = -1;
    int position = 0;
    int hi = 0;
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
            hi = position + view + overscan;
            first = static_cast<int>(std::upper_bound(offsets.begin() + 1, offsets.end(), lo) -
                                     (offsets.begin() + 1));
            last =
                static_cast<int>(std::lower_bound(offsets.begin(), offsets.end() - 1, hi) - offsets.begin()) -
                1;
            last = std::min(last, m_count - 1);
        }
        bool changed = false;
        // Rows are made in order until the measured ones reach the span's end: rows taller than
        // the guess (the default one before any row was measured) make no rows that never show.
        int reach = offsets[static_cast<std::size_t>(first)];
        for (int i = first; i <= last; ++i) {
            QWidget* row = m_rows.value(i, nullptr);
            if (!row) {
                row = makeRow(i);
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
            reach += measured;
            if (!m_shrinkWrap && reach >= hi) last = i;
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
        it.value()->setGeometry(m_orientation == Qt::Vertical ? QRect(inset, start, cross, extent)
                                                              : QRect(start, 0, extent, cross));
        ++it;
    }
    m_laying = false;
}

}  // namespace app
