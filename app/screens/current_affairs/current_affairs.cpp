/*
 * Builds the current-affairs hub from the stored configuration and puts off making each tab's page
 * until that tab is first shown. The constructor turns the configuration into m_tabs and gives
 * each entry a placeholder in m_holders, so one index serves both lists. A placeholder calls
 * makePage() on its first show event, and the new page then starts its own loading. The screen
 * makers serve two routes: the whole hub, and the bytes pager alone in a frame.
 */
#include "app/screens/current_affairs/current_affairs.h"

#include <QShowEvent>
#include <QVBoxLayout>
#include <functional>

#include "app/screens/current_affairs/current_affair_pages.h"
#include "app/screens/routes/current_affairs_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/tab_layout.h"

namespace app {
namespace {

// Holds a tab's place and makes its page the first time it is shown.
class FirstShownPage : public QWidget {
public:
    explicit FirstShownPage(std::function<QWidget*()> make) : m_make(std::move(make)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }
    QWidget* page() const { return m_page; }

protected:
    // Show events come again each time the user returns to the tab; the check on m_page keeps the
    // first page, with its loaded rows, instead of building another.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (m_page || !m_make) return;
        m_page = m_make();
        layout()->addWidget(m_page);
    }

private:
    std::function<QWidget*()> m_make;
    QWidget* m_page = nullptr;
};

}  // namespace

CurrentAffairs::CurrentAffairs(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"CurrentAffairs"_qs);
    if (const std::optional<ConfigurationModel> config = LocalRepo::getStoredConfiguration())
        m_tabs = currentAffairTabs(config->currentAffairs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_tabs.empty()) {
        // Nothing switched on (or no configuration yet): the title and the way back stay.
        column->addWidget(new CustomScaffold({.body = new QWidget, .title = std::move(title)}, this));
        // Leaves m_tabLayout null and m_holders empty, so callers of tabLayout() must allow for
        // null and page() gives null for any index.
        return;
    }
    TabLayout::Params params;
    params.title = std::move(title);
    params.showHeader = true;
    for (const CurrentAffairSortingObject& tab : m_tabs) {
        // The page kind is captured by value because the function runs later, when the tab is
        // shown, and not inside this loop.
        auto* holder = new FirstShownPage([page = tab.page] { return makePage(page); });
        m_holders.push_back(holder);
        params.tabs.emplace_back(tab.label, holder);
    }
    m_tabLayout = new TabLayout(std::move(params), this);
    column->addWidget(m_tabLayout);
}

QWidget* makeScreen(const CurrentAffairsRoute& route) { return new CurrentAffairs(route.title); }

QStringList CurrentAffairs::tabLabels() const {
    QStringList labels;
    for (const CurrentAffairSortingObject& tab : m_tabs) labels << tab.label;
    return labels;
}

QWidget* CurrentAffairs::page(int index) const {
    if (index < 0 || index >= int(m_holders.size())) return nullptr;
    // The cast holds because only the constructor fills m_holders, and only with FirstShownPage.
    // With three tabs, -1 and 3 are turned away above, while 2 gives null until that tab has been
    // shown.
    return static_cast<FirstShownPage*>(m_holders[std::size_t(index)])->page();
}

QWidget* CurrentAffairs::makePage(CurrentAffairSortingObject::Page page) {
    using Page = CurrentAffairSortingObject::Page;
    switch (page) {
        case Page::bytes:
            return new CurrentAffairBytes;
        case Page::videos:
            return new CurrentAffairVideos;
        case Page::pdf:
            return makeCurrentAffairPDF();
        case Page::daily:
            return new CurrentAffairDaily;
        case Page::monthly:
            return new CurrentAffairMonthly;
        case Page::quiz:
            return new CurrentAffairQuiz;
    }
    // Reached for a value with no case above; the placeholder then gets a blank widget to add
    // instead of null.
    return new QWidget;
}

QWidget* makeScreen(const CurrentAffairBytesRoute& route) {
    // The bytes alone, as the shorts tile shows them: the one pager of the hub's tab inside the
    // page frame the tile asks for.
    CustomScaffold::Params frame;
    // Starts loading as soon as it is made, without the hub's wait for a first showing.
    frame.body = new CurrentAffairBytes;
    frame.showAppBar = route.showAppBar;
    // The title and background are set only if the route carries them; otherwise the frame's own
    // defaults stand.
    if (route.title) frame.title = *route.title;
    if (route.backgroundColor) frame.backgroundColor = *route.backgroundColor;
    auto* screen = new CustomScaffold(std::move(frame));
    screen->setObjectName(u"CurrentAffairBytesScreen"_qs);
    return screen;
}

}  // namespace app
