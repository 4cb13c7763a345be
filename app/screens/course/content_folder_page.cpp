/*
 * Shows a folder's contents as a scrolling list that asks for more pages near its end, with blank,
 * loading, no-data and error views in the same place. buildFrame must run first, since it creates
 * the views that everything else switches between. Scrolling moves m_start on and requests a page;
 * the answer comes in through showListing or showEnd, and both release the fetch lock after a
 * short delay. The list's callbacks read m_listing at the time of the call, so it must always
 * match the rows on show.
 */
#include "app/screens/course/content_folder_page.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/course/content_tile.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/paginated_custom_list_builder.h"

namespace app {

ContentFolderPage::ContentFolderPage(QWidget* parent) : QWidget(parent) {}

void ContentFolderPage::buildFrame(QWidget* top) {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (top) m_column->addWidget(top);
    m_views = new QStackedWidget;
    // showView uses the View value as an index into this stack, so these pages must be added in
    // the order of the enum.
    m_views->addWidget(new QWidget);  // emptyView
    auto* centred = new QWidget;
    auto* centre = new QVBoxLayout(centred);
    centre->addWidget(new Loading, 0, Qt::AlignCenter);
    m_views->addWidget(centred);  // loadingView
    m_views->addWidget(new NoData(u"No Contents Available"_qs));
    m_views->addWidget(UIHelper::commonErrorMessage());
    m_column->addWidget(m_views, 1);
    m_bottomLoader = new Loading;
    m_bottomLoader->setVisible(false);
    m_column->addWidget(m_bottomLoader, 0, Qt::AlignHCenter);
}

QWidget* ContentFolderPage::currentView() const { return m_views ? m_views->currentWidget() : nullptr; }

void ContentFolderPage::showView(View view) {
    // The list is reached by pointer, because rebuildList replaces the widget.
    if (view == listView && m_list)
        m_views->setCurrentWidget(m_list);
    else
        m_views->setCurrentIndex(view);
}

void ContentFolderPage::showLoading() {
    // Past the first page (a search, a refresh) the list area stays blank instead of the loader.
    showView(m_start == 0 ? loadingView : emptyView);
}

void ContentFolderPage::showEnd(View view) {
    showView(view);
    settleLater();
}

void ContentFolderPage::showListing(const ContentFolderListing& listing) {
    if (!listing.items.empty()) {
        m_morePages = listing.hasMore;
        listingArrived(listing);
    }
    // Made at most once, and placed just above the views. If makeSearchBar gives null, the next
    // listing that qualifies tries again.
    if (!m_searchBar && (!listing.items.empty() || searchWithoutItems())) {
        m_searchBar = makeSearchBar();
        if (m_searchBar) m_column->insertWidget(m_column->indexOf(m_views), m_searchBar);
    }
    // A further page only adds rows: if 20 items become 40 with the same first 20 and the same
    // completed ids, the list is kept and its count raised. Changed ids rule this out, since rows
    // already drawn would keep their old marks.
    const bool grown = m_list && !listing.isSearchResult && !m_listing.isSearchResult &&
                       listing.items.extends(m_listing.items) &&
                       listing.completedIds == m_listing.completedIds;
    const bool sameRows =
        m_list && listing.items == m_listing.items && !listing.isSearchResult && !m_listing.isSearchResult;
    // Both comparisons above need the previous listing, so it is replaced only now, yet before
    // setItemCount, whose new positions are looked up in m_listing.
    m_listing = listing;
    if (grown) {
        m_list->setItemCount(static_cast<int>(m_listing.items.size()));
    } else {
        // New marks over the same rows keep their place; a new listing starts at the top.
        rebuildList(sameRows ? m_list->scrollBar()->value() : 0);
    }
    showView(listView);
    settleLater();
}

void ContentFolderPage::rebuildList(int keepScroll) {
    if (m_list) {
        m_views->removeWidget(m_list);
        m_list->deleteLater();
    }
    m_list = new PaginatedCustomListBuilder(
        [this](QWidget* parent, int position) -> QWidget* {
            return makeTile(m_listing.items.at(static_cast<std::size_t>(position)), m_listing.completedIds,
                            parent);
        },
        static_cast<int>(m_listing.items.size()));
    m_list->setReadingColumn(true);
    m_list->setFilledBackground(true);
    // Rows whose shape texts hash alike get the same kind, and an empty shape gives -1. The bind
    // step reports false when the row is no ContentTile or the tile does not take the item.
    m_list->setRowRecycler(
        {.kind =
             [this](int position) {
                 const QString shape = tileShape(m_listing.items.at(static_cast<std::size_t>(position)),
                                                 m_listing.completedIds);
                 return shape.isEmpty() ? -1 : static_cast<int>(qHash(shape));
             },
         .bind =
             [this](QWidget* row, int position) {
                 auto* tile = qobject_cast<ContentTile*>(row);
                 return tile && tile->bind(m_listing.items.at(static_cast<std::size_t>(position)),
                                           m_listing.completedIds);
             }});
    m_views->addWidget(m_list);
    connect(m_list->scrollBar(), &QScrollBar::valueChanged, this, &ContentFolderPage::onScroll);
    // A scroll bar clamps to its present range: 600 set while the maximum is still 0 would end as
    // 0. The value is therefore set from the event loop, and the QPointer covers a list that is
    // gone by then.
    if (keepScroll > 0) {
        QPointer<LazyListView> list = m_list;
        QTimer::singleShot(0, this, [list, keepScroll] {
            if (list) list->scrollBar()->setValue(keepScroll);
        });
    }
}

void ContentFolderPage::onScroll(int value) {
    const QScrollBar* bar = m_list ? m_list->scrollBar() : nullptr;
    // The bar reports every movement, so m_fetching holds this to one request at a time. With a
    // maximum of 3000 and a margin of, say, 200, fetching starts at 2800.
    if (!bar || value < bar->maximum() - kFetchBeforeEndPx || m_fetching || !m_morePages) return;
    setFetchingStatus(true);
    m_start += kPageSize;
    // When no request went out, both steps are undone, so a later scroll can try the same page
    // again.
    if (!requestNextPage()) {
        m_start -= kPageSize;
        setFetchingStatus(false);
    }
}

void ContentFolderPage::setFetchingStatus(bool fetching) {
    m_fetching = fetching;
    m_bottomLoader->setVisible(fetching);
}

// Until the delay is over the bottom loader stays and onScroll starts no other page. Every answer
// has to pass through here, also an empty or failed one, or m_fetching would stay set and paging
// would stop.
void ContentFolderPage::settleLater() {
    if (!m_fetching) return;
    QTimer::singleShot(kSettleMs, this, [this] { setFetchingStatus(false); });
}

}  // namespace app
