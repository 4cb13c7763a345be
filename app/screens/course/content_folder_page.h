#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <variant>
#include <vector>

#include "app/blocs/course/content_folder_state.h"

class QStackedWidget;
class QVBoxLayout;

namespace app {

class LazyListView;
class Loading;

// One folder level's list area: the centred loader, the empty and error views, or the items as a
// lazy list that asks for the next page 200 px before its end, with a small loader under it while
// a page is on its way (and 500 ms after each answer). The search bar comes above the list once
// the level's first listing has arrived.
class ContentFolderPage : public QWidget {
    Q_OBJECT

public:
    // How far into the folder the pages asked for reach (20 a page).
    int start() const { return m_start; }
    bool fetching() const { return m_fetching; }
    bool moreExpected() const { return m_morePages; }
    // The listing shown now.
    const ContentFolderListing& listing() const { return m_listing; }
    // The list while items are shown, else null.
    LazyListView* list() const { return m_list; }
    // The search bar once shown, else null.
    QWidget* searchBar() const { return m_searchBar; }
    // The loader under the list.
    Loading* bottomLoader() const { return m_bottomLoader; }
    // The view the list area shows now.
    QWidget* currentView() const;

    static constexpr int kPageSize = 20;
    static constexpr int kFetchBeforeEndPx = 200;
    static constexpr int kSettleMs = 500;

protected:
    explicit ContentFolderPage(QWidget* parent = nullptr);

    // `top` (an app bar, or null) above the search slot, the list area and the bottom loader.
    void buildFrame(QWidget* top);

    // The tile of one item with the listing's marks.
    virtual QWidget* makeTile(const CourseRecordData& item, const std::vector<std::string>& completedIds,
                              QWidget* parent) const = 0;
    // Which widgets the tile of `item` is made of; tiles of one shape take each other's items as
    // the list scrolls. Empty: tiles are made anew.
    virtual QString tileShape(const CourseRecordData&, const std::vector<std::string>&) const { return {}; }
    // The search bar of this level, made once.
    virtual QWidget* makeSearchBar() = 0;
    // Asks for the page after `start` (already raised by 20) when the current state allows it;
    // false when nothing was asked.
    virtual bool requestNextPage() = 0;
    // A listing with items arrived (for the level's own bookkeeping).
    virtual void listingArrived(const ContentFolderListing&) {}
    // Whether a listing without items may show the search bar.
    virtual bool searchWithoutItems() const { return false; }

    template <typename Kind>
    void applyState(const typename Kind::State& state) {
        if (const auto* loaded = std::get_if<typename Kind::Loaded>(&state))
            showListing(*loaded);
        else if (std::holds_alternative<typename Kind::Loading>(state))
            showLoading();
        else if (std::holds_alternative<typename Kind::NoData>(state))
            showEnd(noDataView);
        else if (std::holds_alternative<typename Kind::Error>(state))
            showEnd(errorView);
        else
            showView(emptyView);
    }

    int m_start = 0;

private:
    enum View { emptyView, loadingView, noDataView, errorView, listView };

    void showListing(const ContentFolderListing& listing);
    void showLoading();
    void showEnd(View view);
    void showView(View view);
    void rebuildList(int keepScroll);
    void onScroll(int value);
    void setFetchingStatus(bool fetching);
    void settleLater();

    QVBoxLayout* m_column = nullptr;
    QStackedWidget* m_views = nullptr;
    QWidget* m_searchBar = nullptr;
    LazyListView* m_list = nullptr;
    Loading* m_bottomLoader = nullptr;
    ContentFolderListing m_listing;
    bool m_fetching = false;
    bool m_morePages = true;
};

}  // namespace app
