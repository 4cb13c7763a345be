/*
 * Shows a long list while holding widgets only for the rows near the viewport. Changes to items,
 * size, scroll position or row content update some state and then run relayout, which builds,
 * measures, places and releases rows. It relies on m_extents, where 0 means not yet measured, and
 * on m_offsets, the running sums that updateOffsets renews from m_offsetsFrom on. In a card grid
 * one row holds several items, so m_items counts items while m_count counts rows.
 */
#include "app/ui/lazy_list_view.h"

#include "app/ui/card_grid.h"
#include "platform/ui/responsive.h"

#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QScrollBar>
#include <algorithm>

namespace app {

namespace {
constexpr int kDefaultEstimate = 48;
// Each pass may find rows of another size than assumed and so move the span; the limit ends a
// layout whose measures never settle.
constexpr int kMaxMeasurePasses = 3;
// Rows of one kind kept for reuse past what the view shows.
constexpr int kMaxSpareRows = 8;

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
    // This lays the list out at once, so the item builder can be called before the constructor
    // returns.
    setItemCount(itemCount);
}

QScrollBar* LazyListView::scrollBar() const {
    return m_orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

// Returns null for an item whose row is not built now. With 3 columns, item 7 is card 1 of row 2.
// The cast holds because a change of the column count drops the rows first, so rows made without a
// grid are not left behind.
QWidget* LazyListView::rowWidget(int position) const {
    if (m_columns <= 1) return m_rows.value(position, nullptr);
    const auto* row = static_cast<CardGrid*>(m_rows.value(position / m_columns, nullptr));
    return row ? row->card(position % m_columns) : nullptr;
}

std::vector<int> LazyListView::rowPositions() const {
    std::vector<int> positions(m_rows.keyBegin(), m_rows.keyEnd());
    std::sort(positions.begin(), positions.end());
    return positions;
}

void LazyListView::setCardGrid(int maxCardWidth) {
    m_maxCardWidth = std::max(0, maxCardWidth);
    // A repeated call adds no second connection. Qt can tell duplicates apart only for a member
    // function, so a lambda would not do here.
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
    // With the same number of columns the rows stay as they are; the cards only change width,
    // which relayout handles.
    if (columns == m_columns) return;
    m_columns = columns;
    dropRows();
    // The items are the same, but the number of rows has to be worked out again from the new
    // columns.
    setItemCount(m_items);
}

// Forgets the widgets and the measures, for when a row comes to mean other items. Rows are hidden
// at once but deleted later from the event loop, so this can run while one of them is still
// handling an event.
void LazyListView::dropRows() {
    for (QWidget* row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const std::vector<QWidget*>& spare : std::as_const(m_spare))
        for (QWidget* row : spare) row->deleteLater();
    m_spare.clear();
    m_extents.assign(m_extents.size(), 0);
    m_estimate = 0;
    m_offsetsFrom = 0;
}

void LazyListView::setRowRecycler(RowRecycler recycler) {
    m_recycler = std::move(recycler);
    // Spare rows were sorted by the old recycler's kinds, which may mean nothing to the new one.
    for (const std::vector<QWidget*>& spare : std::as_const(m_spare))
        for (QWidget* row : spare) row->deleteLater();
    m_spare.clear();
}

void LazyListView::setFilledBackground(bool on) {
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(on);
}

void LazyListView::setFirstScreenfulFirst(bool on) {
    m_firstScreenfulFirst = on;
    relayout();
}

QWidget* LazyListView::makeRow(int row) {
    if (m_columns <= 1) return m_builder ? m_builder(viewport(), row) : nullptr;
    // One row of the grid: its cards side by side in equal shares of the width.
    auto* cards = new CardGrid({.columns = m_columns}, viewport());
    // With 10 items in 4 columns, row 2 takes positions 8 and 9 only. A missing card is replaced
    // by an empty widget, so the cards after it keep their index.
    for (int position = row * m_columns; position < std::min(m_items, (row + 1) * m_columns); ++position) {
        QWidget* card = m_builder ? m_builder(cards, position) : nullptr;
        cards->add(card ? card : new QWidget);
    }
    return cards;
}

QWidget* LazyListView::takeRow(int row) {
    if (m_columns <= 1 && m_recycler.bind) {
        const auto spare = m_spare.find(m_recycler.kind ? m_recycler.kind(row) : 0);
        // Tries the spares of this kind, latest first. One that bind refuses is deleted and the
        // next is tried; when none is left, a new row is made.
        while (spare != m_spare.end() && !spare->empty()) {
            QWidget* widget = spare->back();
            spare->pop_back();
            if (m_recycler.bind(widget, row)) {
                ++m_rebound;
                widget->show();
                return widget;
            }
            widget->deleteLater();
        }
    }
    QWidget* widget = makeRow(row);
    // An empty widget stands in for a row the builder did not make, so each position in the span
    // has a widget to measure and place.
    if (!widget) widget = new QWidget;
    widget->setParent(viewport());
    ++m_created;
    widget->show();
    return widget;
}

void LazyListView::releaseRow(int row, QWidget* widget) {
    widget->hide();
    if (m_columns <= 1 && m_recycler.bind) {
        std::vector<QWidget*>& spare = m_spare[m_recycler.kind ? m_recycler.kind(row) : 0];
        if (static_cast<int>(spare.size()) < kMaxSpareRows) {
            spare.push_back(widget);
            return;
        }
    }
    widget->deleteLater();
}

void LazyListView::setItemCount(int count) {
    m_items = std::max(0, count);
    // A grid's last row may gain cards: its rows are made anew.
    if (m_columns > 1) dropRows();
    // Rounds up, so a part-filled last row counts: 10 items in 4 columns make (10 + 3) / 4 = 3
    // rows.
    count = m_columns > 1 ? (m_items + m_columns - 1) / m_columns : m_items;
    // Rows past the new end go; rows that stay keep their widgets.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it.key() >= count) {
            releaseRow(it.key(), it.value());
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    m_count = count;
    m_extents.resize(static_cast<std::size_t>(count), 0);
    // There is one more offset than there are rows, so count + 1 means that none is outdated.
    // After growth the old value points at the first new entry.
    m_offsetsFrom = std::min(m_offsetsFrom, count + 1);
    relayout();
    updateGeometry();
}

// Replaces a stretch of items while rows outside it keep their widgets and measures. The start is
// clamped first, since the number that can be removed depends on it.
void LazyListView::replaceItems(int at, int removed, int inserted) {
    at = std::clamp(at, 0, m_items);
    removed = std::clamp(removed, 0, m_items - at);
    inserted = std::max(0, inserted);
    if (m_columns > 1) {
        // A grid's rows hold several items: they are made anew.
        dropRows();
        setItemCount(m_items - removed + inserted);
        return;
    }
    QHash<int, QWidget*> kept;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.key() < at) {
            kept.insert(it.key(), it.value());
        } else if (it.key() >= at + removed) {
            // Rows after the stretch move by the difference: replacing 1 item at 2 with 3 new ones
            // turns row 5 into row 7.
            kept.insert(it.key() - removed + inserted, it.value());
        } else {
            // Its item is gone: nothing to ask its kind of.
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    m_rows = std::move(kept);
    const auto from = m_extents.begin() + at;
    m_extents.erase(from, from + removed);
    m_extents.insert(m_extents.begin() + at, static_cast<std::size_t>(inserted), 0);
    m_items = m_count = static_cast<int>(m_extents.size());
    // The start of row at depends only on the rows before it, so the first outdated offset is the
    // next one.
    m_offsetsFrom = std::min(m_offsetsFrom, at + 1);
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
    // The gap is the first offset, so a new gap moves every row.
    m_offsetsFrom = 0;
    relayout();
}

void LazyListView::setLeadingWidget(QWidget* widget) {
    m_leading = widget;
    if (m_leading) m_leading->setParent(viewport());
    relayout();
}

void LazyListView::setEndAligned(bool on) {
    m_endAligned = on;
    relayout();
}

// Gives the measured size, or a guess for a row not yet measured: the size of the first row
// measured since the last reset, or the default before that.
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

void LazyListView::setExtent(int position, int extent) {
    if (m_estimate == 0) {
        // Every row not yet measured took the default guess: they all move.
        m_estimate = extent;
        m_offsetsFrom = 0;
    }
    int& stored = m_extents[static_cast<std::size_t>(position)];
    if (stored == extent) return;
    stored = extent;
    // A row's own start does not depend on its size; only the starts after it move.
    m_offsetsFrom = std::min(m_offsetsFrom, position + 1);
}

// Brings the running sums up to date, starting at the first outdated entry. Entry i is where row i
// starts and the last entry is where the content ends: a gap of 10 with rows of 50 and 60 gives
// 10, 60, 120.
void LazyListView::updateOffsets() const {
    const auto size = static_cast<std::size_t>(m_count) + 1;
    if (m_offsets.size() != size) {
        m_offsets.resize(size);
        m_offsetsFrom = std::min(m_offsetsFrom, m_count + 1);
    }
    if (m_offsetsFrom > m_count) return;
    if (m_offsetsFrom == 0) {
        m_offsets[0] = m_leadingGap;
        m_offsetsFrom = 1;
    }
    for (int i = m_offsetsFrom; i <= m_count; ++i)
        m_offsets[static_cast<std::size_t>(i)] = m_offsets[static_cast<std::size_t>(i) - 1] + extentOf(i - 1);
    m_offsetsFrom = m_count + 1;
}

int LazyListView::totalExtent() const {
    updateOffsets();
    return m_offsets.back();
}

int LazyListView::measure(QWidget* row, int cross) const {
    // The row's own wish, within the limits it sets (a fixed height wins).
    int measured;
    if (m_orientation == Qt::Vertical) {
        measured = heightAtWidth(row, cross);
    } else {
        measured = std::clamp(row->sizeHint().width(), row->minimumWidth(), row->maximumWidth());
    }
    // At least 1, because a stored 0 would read as not measured.
    return std::max(1, measured);
}

QSize LazyListView::sizeHint() const {
    if (!m_shrinkWrap) return QAbstractScrollArea::sizeHint();
    const int total = totalExtent();
    int cross = 0;
    // Only built rows can be asked for their width or height; when shrink-wrapped, relayout builds
    // all of them.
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
    // The columns are settled before the layout, so that rows are not placed for a count that is
    // about to change.
    if (m_maxCardWidth > 0) fitColumns();
    relayout();
}

void LazyListView::scrollContentsBy(int dx, int dy) {
    // The rows shown move with the view (with the pixels already drawn, and only the strip that
    // comes into view painted, when the background is filled); the layout then places the rows
    // that came in and any whose place changed.
    if (!m_laying) viewport()->scroll(dx, dy);
    relayout();
}

bool LazyListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // A row's content changed: the rows shown are measured again.
        m_remeasure = true;
        relayout();
    } else if (event->type() == QEvent::Paint && !m_painted) {
        // Until the first paint the layout may leave out the rows beyond the view. The timer adds
        // them once this paint is done, so they do not hold up the first screenful.
        m_painted = true;
        if (m_firstScreenfulFirst) QTimer::singleShot(0, this, [this] { relayout(); });
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyListView::relayout() {
    // Building, resizing or scrolling rows can call for another layout in the middle of this one;
    // such a call is dropped. A pending m_remeasure flag is kept for the next layout.
    if (m_laying) return;
    m_laying = true;
    // A reading column keeps a vertical list's rows centred within its width.
    const int fullCross = std::max(1, crossExtent());
    const int cross = m_readingColumn && m_orientation == Qt::Vertical
                          ? std::max(1, platform::Responsive::instance().readingWidth(fullCross))
                          : fullCross;
    // A full width of 1000 with a reading width of 700 leaves 150 on each side.
    const int inset = (fullCross - cross) / 2;
    const int view = viewportExtent();
    // Rows already shown keep their measure while a plain scroll moves them.
    QSet<int> measured;
    // With the set left empty, the rows in the span are measured again, because their content or
    // the width they wrap at has changed.
    if (m_remeasure || cross != m_measuredCross) {
        m_remeasure = false;
        m_measuredCross = cross;
    } else {
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) measured.insert(it.key());
    }
    int first = 0;
    int last = -1;
    int position = 0;
    int hi = 0;
    for (int pass = 0; pass < kMaxMeasurePasses; ++pass) {
        updateOffsets();
        const int total = m_offsets.back();
        QScrollBar* bar = scrollBar();
        // The range comes before the value is read, since a shorter range pulls the scroll
        // position back. In a shrink-wrapped list the range is 0, so the position is too.
        bar->setRange(0, m_shrinkWrap ? 0 : std::max(0, total - view));
        bar->setPageStep(std::max(1, view));
        position = bar->value();
        if (m_shrinkWrap) {
            first = 0;
            last = m_count - 1;
        } else {
            // Half a view is built on either side so that short scrolls find their rows ready: a
            // view of 600 at position 1000 covers 700 to 1900.
            const int overscan = m_firstScreenfulFirst && !m_painted ? 0 : view / 2;
            const int lo = position - overscan;
            hi = position + view + overscan;
            // Searches the row ends for the first one past lo. With offsets 0, 50, 100, 150 and lo
            // 60, row 1 is the first, because it ends at 100.
            first = static_cast<int>(std::upper_bound(m_offsets.begin() + 1, m_offsets.end(), lo) -
                                     (m_offsets.begin() + 1));
            // Searches the row starts for the first one at or past hi and steps back by one: with
            // the same offsets and hi 110, row 2 is the last. An empty list gives -1, so the loops
            // below build nothing.
            last = static_cast<int>(std::lower_bound(m_offsets.begin(), m_offsets.end() - 1, hi) -
                                    m_offsets.begin()) -
                   1;
            last = std::min(last, m_count - 1);
        }
        // Rows that left the span go first, so that the rows coming in can take their place.
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (it.key() < first || it.key() > last) {
                releaseRow(it.key(), it.value());
                // If a later pass brings this position back, it may get another widget, which must
                // be measured anew.
                measured.remove(it.key());
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
        bool changed = false;
        // Rows are made in order until the measured ones reach the span's end: rows taller than
        // the guess (the default one before any row was measured) make no rows that never show.
        int reach = m_offsets[static_cast<std::size_t>(first)];
        for (int i = first; i <= last; ++i) {
            QWidget* row = m_rows.value(i, nullptr);
            if (!row) {
                row = takeRow(i);
                m_rows.insert(i, row);
            }
            if (!measured.contains(i)) {
                measured.insert(i);
                const int extent = measure(row, cross);
                // A size other than the assumed one moves the rows after it, so the span is worked
                // out once more with the new offsets.
                if (extentOf(i) != extent || m_estimate == 0) changed = true;
                setExtent(i, extent);
            }
            reach += extentOf(i);
            if (!m_shrinkWrap && reach >= hi) last = i;
        }
        if (!changed) break;
    }
    // The last pass may have stored sizes after its own update, and the placing below needs the
    // final offsets.
    updateOffsets();
    // Rows that do not fill the view start below its top when they keep to its end.
    const int lead = m_endAligned && m_orientation == Qt::Vertical && !m_shrinkWrap
                         ? std::max(0, view - m_offsets.back())
                         : 0;
    // The leading widget fills the gap before row 0 and scrolls away with the rows.
    if (m_leading)
        m_leading->setGeometry(m_orientation == Qt::Vertical
                                   ? QRect(inset, lead - position, cross, m_leadingGap)
                                   : QRect(-position, 0, m_leadingGap, cross));
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const int i = it.key();
        // The span may have been cut short after these rows were built, so they are released
        // instead of placed.
        if (i < first || i > last) {
            releaseRow(i, it.value());
            it = m_rows.erase(it);
            continue;
        }
        // Turns a place in the content into one in the viewport: a row at offset 1200 with
        // position 1000 sits at 200. End-aligned content of 200 in a view of 600 gets a lead of
        // 400.
        const int start = lead + m_offsets[static_cast<std::size_t>(i)] - position;
        const int extent = extentOf(i);
        it.value()->setGeometry(m_orientation == Qt::Vertical ? QRect(inset, start, cross, extent)
                                                              : QRect(start, 0, extent, cross));
        ++it;
    }
    // Each way out of the layout has to clear this flag; a return added above would leave it set
    // and block later layouts.
    m_laying = false;
}

}  // namespace app
