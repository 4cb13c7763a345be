/*
 * Builds the study-material tabs from the stored configuration and passes a repeated showing on to
 * their pages. The constructor reads the configuration, tabsOf() turns its settings into a sorted
 * tab list, and pageFor() makes the widget for each entry. Without a configuration the constructor
 * stops early, so the tab widget stays null and the tab list empty.
 */
#include "app/screens/study_material/study_material_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/config/configuration_model.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/study_material/e_books.h"
#include "app/screens/study_material/external_books.h"
#include "app/screens/study_material/notes.h"
#include "app/screens/study_material/notes2.h"
#include "app/screens/study_material/syllabus.h"
#include "app/storage/local_repo.h"
#include "app/ui/tab_layout.h"

namespace app {
namespace {

QString tabTitle(const ConfigText& name, const char* fallback) {
    // An empty name would leave the tab without a caption.
    return name && !name->empty() ? QString::fromStdString(*name) : QString::fromUtf8(fallback);
}

}  // namespace

// Text that is missing, not a whole number, negative or too large for an int gives -1. " 2 " gives
// 2, while "1.5" and "-3" give -1.
int StudyMaterialScreen::positionOf(const std::optional<std::string>& text) {
    if (!text) return -1;
    bool number = false;
    const int position = QString::fromStdString(*text).trimmed().toInt(&number);
    return number && position >= 0 ? position : -1;
}

std::vector<StudyMaterialScreen::Tab> StudyMaterialScreen::tabsOf(const StudyMaterialRemoteConfig& c) {
    std::vector<Tab> tabs;
    const auto add = [&tabs](const ConfigText& on, Page page, QString title, int position) {
        // Only the exact text "1" switches a tab on; a missing setting or any other text leaves it
        // out.
        if (on == "1") tabs.push_back({page, std::move(title), position});
    };
    add(c.EBOOKS_IN_STUDY_MATERIAL, Page::eBooks, tabTitle(c.EBOOKS_IN_STUDY_MATERIAL_NAME, "EBooks"),
        positionOf(c.EBOOKS_IN_STUDY_MATERIAL_POSITION));
    add(c.NOTES_IN_STUDY_MATERIAL, Page::notes, tabTitle(c.NOTES_IN_STUDY_MATERIAL_NAME, "Notes"),
        positionOf(c.NOTES_IN_STUDY_MATERIAL_POSITION));
    add(c.STORE_IN_STUDY_MATERIAL, Page::store, tabTitle(c.STORE_IN_STUDY_MATERIAL_NAME, "Store"),
        positionOf(c.STORE_IN_STUDY_MATERIAL_POSITION));
    add(c.STUDY_MATERIAL_SYLLABUS, Page::syllabus, tabTitle(c.STUDY_MATERIAL_SYLLABUS_NAME, "Syllabus"),
        positionOf(c.STUDY_MATERIAL_SYLLABUS_POSITION));
    add(c.WEB_STORE_IN_STUDY_MATERIAL, Page::externalBooks,
        tabTitle(c.WEB_STORE_IN_STUDY_MATERIAL_NAME, "External Books"),
        positionOf(c.WEB_STORE_IN_STUDY_MATERIAL_POSITION));
    // This tab has no configured name or position. Being added last as well, it ends up behind the
    // others.
    add(c.PDF_IN_STUDY_MATERIAL, Page::pdf, u"Pdf"_qs, -1);
    // A tab with a position goes before one without; two without compare as equal. The stable sort
    // then keeps the order of the add calls for ties, so positions 2, -1, 0, 2 become 0, 2, 2, -1,
    // with the two 2s in their first order.
    std::stable_sort(tabs.begin(), tabs.end(), [](const Tab& a, const Tab& b) {
        if ((a.position < 0) != (b.position < 0)) return a.position >= 0;
        return a.position < b.position;
    });
    return tabs;
}

QWidget* StudyMaterialScreen::pageFor(Page page) {
    switch (page) {
        case Page::eBooks:
            return new EBooks;
        case Page::notes:
            return new Notes;
        case Page::store:
            return screenFor(StoreRoute{.showAppBar = false});
        case Page::syllabus:
            return new Syllabus;
        case Page::externalBooks:
            return new ExternalBooks(QString(), false);
        case Page::pdf:
            // Leaves the switch for the return below, which also gives the function a result on
            // every path.
            break;
    }
    return new Notes2(QString(), false);
}

StudyMaterialScreen::StudyMaterialScreen(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"StudyMaterialScreen"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ConfigurationHandle configuration;
    // An exception here would escape the constructor and the screen would not be made; caught, it
    // leaves the handle empty and the check below handles it.
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (...) {
        // A stored copy this build cannot read is no configuration.
    }
    if (!configuration) return;
    TabLayout::Params params;
    m_shown = tabsOf(configuration->studyMaterial);
    // Pages are added in the order of m_shown, so an index into shownTabs() names the same tab in
    // the tab widget.
    for (const Tab& tab : m_shown) params.tabs.emplace_back(tab.title, pageFor(tab.page));
    params.title = std::move(title);
    params.showHeader = true;
    m_tabs = new TabLayout(std::move(params), this);
    layout->addWidget(m_tabs);
}

void StudyMaterialScreen::routeShownAgain() {
    if (!m_tabs) return;
    for (int i = 0; i < m_tabs->pages()->count(); ++i)
        if (auto* page = dynamic_cast<platform::RouteAware*>(m_tabs->pages()->widget(i)))
            page->routeShownAgain();
}

}  // namespace app
