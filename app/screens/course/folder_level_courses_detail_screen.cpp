/*
 * Shows a course as an app bar over one of four stacked views, the last of which holds the tabs.
 * The constructor takes a request number, listens and then asks; apply() uses that number to pick
 * its own answers, and showTabs() builds the tab frame from the loaded one. A selection, from the
 * tab bar or from code, ends in showTab(), which gets missing pages from makeTabPage(). The arrow
 * and the system back both have to pass through leave().
 */
#include "app/screens/course/folder_level_courses_detail_screen.h"

#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_course_content_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/chat_routes.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/ui/back_arrow_button.h"
#include "app/ui/loading.h"
#include "app/ui/tab_controller.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// These values are indexes into m_views, so their order must match that of the addWidget() calls
// in the constructor.
enum PageView { pageNothingView, pageLoadingView, pageErrorView, pageTabsView };

}  // namespace

FolderLevelCoursesDetailScreen::FolderLevelCoursesDetailScreen(AllCourseData course, bool hideOverview,
                                                               QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The button's own action is switched off because leave() has to run before the pop.
    auto* back = new BackArrowButton(nullptr, BackArrowButton::OnClick::nothing);
    connect(back, &QToolButton::clicked, this, [this] {
        leave();
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    });
    column->addWidget(AssetHelper::commonAppBar(
        back, QString::fromStdString(AllCourseData::textOf(m_course.courseName).value_or(std::string()))));
    m_views = new QStackedWidget;
    // A stacked widget shows its first page by itself, so the body stays blank until a state
    // arrives.
    m_views->addWidget(new QWidget);
    auto* loader = new QWidget;
    (new QVBoxLayout(loader))->addWidget(new Loading, 0, Qt::AlignCenter);
    m_views->addWidget(loader);
    m_views->addWidget(UIHelper::commonErrorMessage());
    m_body = new QWidget;
    m_views->addWidget(m_body);
    column->addWidget(m_views, 1);

    m_bloc = platform::BlocProvider::lookup<FolderCourseContentBloc>(this);
    // The number is set before listen(), as apply() compares states with it, and listening starts
    // before add(), so the answer cannot be missed.
    m_request = FolderCourseContentBloc::nextRequest();
    m_subscription = m_bloc->listen([this](const FolderCourseContentState& state) { apply(state); });
    m_bloc->add(LoadFolderCourseContentEvent{m_course, hideOverview, m_request});
}

// The machine is shared with other course pages, so it is not closed here. m_subscription is
// declared after m_bloc and is therefore destroyed before it.
FolderLevelCoursesDetailScreen::~FolderLevelCoursesDetailScreen() = default;

QStringList FolderLevelCoursesDetailScreen::tabTitles() const {
    QStringList titles;
    for (const CourseTab& tab : m_tabs) titles.append(QString::fromStdString(tab.title));
    return titles;
}

// Until showTabs() has run m_made is empty, so any index gives null. Asking does not make the
// page.
QWidget* FolderLevelCoursesDetailScreen::tabPage(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_made.size()
               ? m_made[static_cast<std::size_t>(index)]
               : nullptr;
}

// With a controller the change comes back through indexChanged to showTab(), which keeps the tab
// bar in step. A single tab has no controller, so its page is shown directly.
void FolderLevelCoursesDetailScreen::selectTab(int index) {
    if (m_controller)
        m_controller->setIndex(index);
    else
        showTab(index);
}

QWidget* FolderLevelCoursesDetailScreen::currentView() const { return m_views->currentWidget(); }

// Covers the ways out that do not go through the arrow; returning true lets the pop go on.
bool FolderLevelCoursesDetailScreen::routeWillPop() {
    leave();
    return true;
}

void FolderLevelCoursesDetailScreen::leave() { CourseContentSteps::restoreBaseUrl(); }

void FolderLevelCoursesDetailScreen::apply(const FolderCourseContentState& state) {
    // The root's machine answers every course page: this one draws its own opening alone.
    if (requestOf(state) != m_request) return;
    // A state of another kind leaves the current view as it is.
    if (const auto* loaded = std::get_if<FolderLevelCourseContentLoaded>(&state))
        showTabs(*loaded);
    else if (std::holds_alternative<FolderLevelCourseContentLoading>(state))
        m_views->setCurrentIndex(pageLoadingView);
    else if (std::holds_alternative<FolderLevelCourseContentError>(state))
        m_views->setCurrentIndex(pageErrorView);
}

// A repeated loaded state is dropped, because m_body already has its layout and Qt does not
// install a second one, and because the pages already made must stay.
void FolderLevelCoursesDetailScreen::showTabs(const FolderLevelCourseContentLoaded& loaded) {
    if (m_pages) return;  // the tabs of one opening are made once
    m_loaded = loaded;
    m_tabs = loaded.tabs;
    // m_tabs, m_made and m_pages share one index per tab; null in m_made means that the page is
    // not made yet.
    m_made.assign(m_tabs.size(), nullptr);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString courseId = ContentTileRules::text(m_course.id);
    if (AllCourseData::isOn(m_course.isTgconnectEnabled))
        column->addWidget(screenFor(TelegramLinkReminderRoute{.courseId = courseId, .type = u"10"_qs}));
    if (m_tabs.size() > 1) {
        m_controller = new TabController(static_cast<int>(m_tabs.size()), 0, this);
        m_tabBar = StyleHelper::getFolderCourseTabBar(m_controller, tabTitles(), m_body);
        column->addWidget(m_tabBar);
        connect(m_controller, &TabController::indexChanged, this,
                [this](int index, bool) { showTab(index); });
    }
    m_pages = new QStackedWidget(m_body);
    // Empty placeholders hold one slot per tab, so showTab() can fill them in whatever order the
    // tabs are opened.
    for (std::size_t i = 0; i < m_tabs.size(); ++i) m_pages->addWidget(new QWidget);
    column->addWidget(m_pages, 1);
    m_views->setCurrentIndex(pageTabsView);
    // The controller starts at index 0, so the first page is shown here without waiting for a
    // change of index.
    if (!m_tabs.empty()) showTab(0);
}

// Does nothing before the tabs exist or for an index outside them, so selectTab() may be called at
// any time.
void FolderLevelCoursesDetailScreen::showTab(int index) {
    if (!m_pages || index < 0 || static_cast<std::size_t>(index) >= m_tabs.size()) return;
    // A reference, so that the assignment below fills the slot in m_made and the next visit finds
    // the page.
    QWidget*& made = m_made[static_cast<std::size_t>(index)];
    if (!made) {
        QWidget* stand = m_pages->widget(index);
        made = makeTabPage(m_tabs[static_cast<std::size_t>(index)]);
        // Inserting first pushes the placeholder to index + 1, and removing it moves the later
        // pages back. For tab 2 of 4 the stack grows to 5 with the placeholder at 3, then returns
        // to 4 with the new page at 2. removeWidget() does not delete, hence the deleteLater().
        m_pages->insertWidget(index, made);
        m_pages->removeWidget(stand);
        stand->deleteLater();
    }
    m_pages->setCurrentWidget(made);
}

// Pages made here without a parent get one when showTab() inserts them into m_pages. The switch
// uses the tab's own course id for most kinds, while the overview, demo and content pages work
// from m_course.
QWidget* FolderLevelCoursesDetailScreen::makeTabPage(const CourseTab& tab) {
    const QString courseId = QString::fromStdString(tab.courseId);
    const QString title = QString::fromStdString(tab.title);
    switch (tab.kind) {
        case CourseTabKind::overview:
            return screenFor(CustomCourseOverviewRoute{m_course});
        case CourseTabKind::demo: {
            // Only the course is set, so the list keeps the defaults: vertical, with no header and
            // no set height.
            CourseDemoScreen::Params params;
            params.course = m_course;
            return new CourseDemoScreen(params, m_pages);
        }
        case CourseTabKind::live:
            // The classes were fetched with the tabs; a failed fetch fails this tab alone.
            if (!m_loaded.live) return UIHelper::commonErrorMessage();
            return screenFor(CourseLiveUpcomingRoute{.courseId = courseId,
                                                     .isFolderWiseCourse = true,
                                                     .liveData = *m_loaded.live,
                                                     .course = m_course});
        case CourseTabKind::content:
            return new FolderLevelCourseContentScreen(m_course, std::nullopt, true, m_pages);
        case CourseTabKind::courses:
            return screenFor(SubFolderCoursesRoute{courseId});
        case CourseTabKind::tests:
            return screenFor(
                CourseTestSeriesRoute{.courseId = courseId, .showAppBar = false, .isFolderWiseCourse = true});
        case CourseTabKind::feed:
            return screenFor(FeedRoute{.courseId = courseId, .showScaffold = false});
        case CourseTabKind::telegram:
            return screenFor(
                TelegramRoute{.courseId = courseId,
                              .type = AllCourseData::isOn(m_course.folderWiseCourse) ? u"10"_qs : u"1"_qs});
        // Both kinds open the same screen; the myDoubts flag alone tells them apart, besides the
        // title.
        case CourseTabKind::allDoubts:
        case CourseTabKind::myDoubts:
            return screenFor(DiscussionRoute{
                .title = title, .myDoubts = tab.kind == CourseTabKind::myDoubts, .courseId = courseId});
        case CourseTabKind::groups:
            return screenFor(GroupChatRoomsRoute{.courseId = courseId, .isFolderWiseCourse = true});
        // Differs from the content tab in passing the tab's course id, which then replaces the id
        // of m_course in the queries.
        case CourseTabKind::vodContent:
            return new FolderLevelCourseContentScreen(m_course, courseId, true, m_pages);
    }
    // A kind the switch does not name still gives showTab() a widget to insert.
    return new QWidget;
}

}  // namespace app
