/*
 * Opens course pages in a navigator against a local server and checks their tabs, their requests
 * and the way back out. CoursePageTest::page opens a course page and waits for its tabs; pages
 * after the first do not exist until selected, so tests call selectTab before tabPage.
 * CourseWalkTest adds pictures and a typed look at the top route, and runs its flows in a phone
 * and a tablet size. Its loops share one navigator, so each turn pops what it opened before the
 * next size begins.
 */
#include <gtest/gtest.h>

#include "app/ui/load_failure_view.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/screens/pdf_viewer/my_pdf_viewer.h"
#include "app/blocs/course/folder_course_content_bloc.h"
#include "app/helpers/clock.h"
#include "app/models/course_live_upcoming_data.h"
#include "app/screens/classic_course/course_live_upcoming.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course/course_demo_screen.h"
#include "app/screens/course/folder_level_course_content_screen.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/ui/no_data.h"
#include "tests/app/course/course_screens_fixture.h"
#include "tests/app/support/flavor_scope.h"

namespace course_test {
namespace {

using app::FolderLevelCoursesDetailScreen;

class CoursePageTest : public CourseScreensTest {
protected:
    // The tabs are filled after the page opens, so reading them straight away could find none. A
    // timeout is reported with EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value; the page is then returned without tabs.
    FolderLevelCoursesDetailScreen* page(const app::AllCourseData& c, bool hideOverview = false) {
        auto* screen = new FolderLevelCoursesDetailScreen(c, hideOverview);
        open(screen, u"FolderLevelCoursesDetailScreen"_qs);
        EXPECT_TRUE(testing_support::waitUntil([&] { return !screen->tabs().empty(); }));
        return screen;
    }
    static app::PlaceholderScreen* placeholder(QWidget* widget) {
        return qobject_cast<app::PlaceholderScreen*>(widget);
    }
};

TEST_F(CoursePageTest, EachOpeningShowsItsOwnTabsMadeWhenFirstShown) {
    auto* bought = page(course("31"));
    EXPECT_EQ(bought->tabTitles(), (QStringList{u"Live"_qs, u"Content"_qs, u"Tests"_qs}));
    // Each check counts the live-class requests that carry one parameter value, and each must find
    // exactly one.
    EXPECT_EQ(sent("get/course_contents_by_live_status", "course_id", "31"), 1u);
    EXPECT_EQ(sent("get/course_contents_by_live_status", "live_status", "1,2"), 1u);
    EXPECT_EQ(sent("get/course_contents_by_live_status", "start", "-1"), 1u);
    // The first tab is made at once and handed the classes fetched with the tabs.
    auto* liveTab = qobject_cast<app::CourseLiveUpcoming*>(bought->tabPage(0));
    ASSERT_TRUE(liveTab);
    ASSERT_TRUE(liveTab->params().liveData);
    EXPECT_EQ(liveTab->params().liveData->upcoming.size(), 1u);
    EXPECT_EQ(liveTab->params().isFolderWiseCourse, true);
    // A later tab's page is null until the tab is first selected. Selecting Content makes that
    // page and leaves the one for Tests unmade.
    EXPECT_FALSE(bought->tabPage(1));
    bought->selectTab(1);
    auto* content = qobject_cast<app::FolderLevelCourseContentScreen*>(bought->tabPage(1));
    ASSERT_TRUE(content);
    EXPECT_FALSE(bought->tabPage(2));
    EXPECT_TRUE(waitForRows(content, 5));

    // Another course opened above it does not change its tabs.
    auto* other = page(course("33", false,
                              {{"enable_tabs_control", "1"},
                               {"show_demo_tab", "1"},
                               {"show_content_tab", "1"},
                               {"show_feed_tab", "1"}}));
    // Demo and content are switched on and get their tabs after Overview; the feed switch is on as
    // well but adds no tab here.
    EXPECT_EQ(other->tabTitles(), (QStringList{u"Overview"_qs, u"Demo"_qs, u"Content"_qs}));
    EXPECT_EQ(bought->tabTitles(), (QStringList{u"Live"_qs, u"Content"_qs, u"Tests"_qs}));
    other->selectTab(1);
    auto* demo = qobject_cast<app::CourseDemoScreen*>(other->tabPage(1));
    ASSERT_TRUE(demo);
    // Waiting for the no-data view gives the demo request time to go out before it is counted
    // below.
    EXPECT_TRUE(testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(demo->currentView()); }));
    // A course without the folder-wise switch sends it empty, never as "null".
    EXPECT_EQ(sent("get/course_class_freecontentv2", "folder_wise_course", ""), 1u);
    EXPECT_EQ(sent("get/course_class_freecontentv2", "courseid", "33"), 1u);
}

// The "Overview" tab of a course not bought is the theme's own: the Lumcrest client's theme has
// one of its own, every other theme the default one.
TEST_F(CoursePageTest, TheOverviewTabIsTheOneTheThemePicks) {
    // overview is the class name with its namespace, as Qt's meta-object reports it. Comparing
    // text means the test needs neither overview's type.
    struct Case {
        app::Themes theme;
        const char* overview;
    };
    for (const Case& c : {Case{app::Themes::themeOne, "app::FolderLevelCourseOverViewScreen"},
                          Case{static_cast<app::Themes>(22), "app::LumcrestFolderCourseOverview"}}) {
        SCOPED_TRACE(c.overview);
        testing_support::FlavorScope flavor;
        // The theme must be set before the page opens, because the first tab is made at once and
        // would follow the old theme.
        flavor->theme = c.theme;
        auto* screen = page(course("33", false));
        // value(0) gives an empty string for an empty list, so a page without tabs fails this
        // check instead of reading out of range.
        ASSERT_EQ(screen->tabTitles().value(0), u"Overview"_qs);
        ASSERT_TRUE(screen->tabPage(0));
        EXPECT_STREQ(screen->tabPage(0)->metaObject()->className(), c.overview);
    }
}

TEST_F(CoursePageTest, AFailedLiveFetchFailsTheLiveTabAlone) {
    // The match limits the 500 to live-class requests for course 31. The route has to be in place
    // before the page opens, as the live classes are fetched along with the tabs.
    sandbox::Route failing;
    failing.method = "GET";
    failing.path = "get/course_contents_by_live_status";
    failing.match = {{"course_id", "31"}};
    failing.response = sandbox::SandboxResponse::envelope(500, "down", nullptr);
    server.addRoute(failing);
    auto* screen = page(course("31"));
    // The titles do not depend on the live fetch: Live keeps its place and its page shows the
    // failure.
    EXPECT_EQ(screen->tabTitles(), (QStringList{u"Live"_qs, u"Content"_qs, u"Tests"_qs}));
    auto* liveTab = qobject_cast<app::LoadFailureView*>(screen->tabPage(0));
    ASSERT_TRUE(liveTab);
    EXPECT_EQ(liveTab->sentence(), QString::fromLatin1(app::NetworkFailure::kServerFault));
    screen->selectTab(1);
    auto* content = qobject_cast<app::FolderLevelCourseContentScreen*>(screen->tabPage(1));
    ASSERT_TRUE(content);
    EXPECT_TRUE(waitForRows(content, 5));
}

TEST_F(CoursePageTest, LeavingThePageSetsTheApiBaseBackHome) {
    app::FlavorConfig& flavor = app::FlavorConfig::instance();
    const QString home = flavor.baseUrlAlias;
    // Two ways out are tried, the page's own tool button first and then the navigator's maybePop;
    // both must restore the base address.
    for (bool system : {false, true}) {
        auto* screen = new FolderLevelCoursesDetailScreen(course("31"), false);
        open(screen, u"FolderLevelCoursesDetailScreen"_qs);
        // Moves the base address away while the page is open. Without this the check below would
        // pass even if leaving did nothing.
        flavor.baseUrl = u"https://linked.example/api/"_qs;
        if (system) {
            nav.maybePop();
        } else {
            auto* back = screen->findChild<QToolButton*>();
            ASSERT_TRUE(back);
            back->click();
        }
        testing_support::spin(std::chrono::milliseconds(20));
        EXPECT_EQ(flavor.baseUrl, home);
        EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
        // The page's load ends before the next opening.
        flavor.baseUrl = home;
        // The bloc comes from the providers and not from the page, so its state can still be
        // watched after the page has been left.
        const auto machine = providers.get<app::FolderCourseContentBloc>();
        EXPECT_TRUE(testing_support::waitUntil(
            [&] { return std::holds_alternative<app::FolderLevelCourseContentLoaded>(machine->state()); }));
    }
}

// name labels failures and ends the picture's file name, so two sizes with the same name would
// overwrite each other's pictures.
struct Size {
    const char* name;
    int width;
    int height;
};
constexpr Size kSizes[] = {{"phone", 390, 844}, {"tablet", 1024, 768}};

// From the catalogue's opener into a sub-folder and back, saving a picture of each step.
class CourseWalkTest : public CoursePageTest {
protected:
    // The file name joins step and size, for example 1_course_page_tabs_phone.png. A failed write
    // is reported with its path and the walk goes on.
    void save(const Size& size, const QString& name) {
        // Past the page's slide-in.
        testing_support::spin(std::chrono::milliseconds(450));
        const QString path = QDir(testing_support::artefactDir(u"course_content"_qs))
                                 .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
        EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
    }
    // Gives null when the top route is of another type, so it serves both as a wait condition and
    // as the way to reach the screen.
    template <typename T>
    T* top() const {
        return qobject_cast<T*>(nav.topRoute());
    }
};

TEST_F(CourseWalkTest, FromTheCatalogueThroughTheContentTabToAPdfAndBack) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        nav.resize(size.width, size.height);
        // Taken before anything opens, so the way back can be measured against it.
        const int depth = nav.depth();
        app::navigate(nav.topRoute(),
                      app::OpenCourseRoute{course("31", true, {{"course_name", "PO Prelims 2027"}})});
        // The page is looked up anew on each try, and its tabs are read only after the null test,
        // since neither may be there yet.
        ASSERT_TRUE(testing_support::waitUntil([&] {
            auto* page = top<FolderLevelCoursesDetailScreen>();
            return page && !page->tabs().empty();
        }));
        auto* coursePage = top<FolderLevelCoursesDetailScreen>();
        save(size, u"1_course_page_tabs"_qs);
        coursePage->selectTab(1);
        auto* content = qobject_cast<app::FolderLevelCourseContentScreen*>(coursePage->tabPage(1));
        ASSERT_TRUE(content && waitForRows(content, 5));
        save(size, u"2_content_tab"_qs);

        click(content->list()->rowWidget(0));
        ASSERT_TRUE(testing_support::waitUntil([&] {
            auto* sub = top<app::SubFolderContentScreen>();
            // The screen must be on top, its list made and both items in before a row can be
            // clicked.
            return sub && sub->list() && sub->list()->itemCount() == 2;
        }));
        save(size, u"3_sub_folder"_qs);
        auto* sub = top<app::SubFolderContentScreen>();
        click(sub->list()->rowWidget(0));
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"MyPDFViewer"_qs; }));
        // The route name does not prove the widget's type, and a null here would crash the next
        // line.
        ASSERT_NE(top<app::MyPDFViewer>(), nullptr);
        EXPECT_EQ(top<app::MyPDFViewer>()->params().url, u"https://cdn.example/percentages.pdf"_qs);
        save(size, u"4_pdf_viewer"_qs);
        nav.pop();
        ASSERT_TRUE(
            testing_support::waitUntil([&] { return top<app::SubFolderContentScreen>() != nullptr; }));
        top<app::SubFolderContentScreen>()->moveBack();
        // Comparing with the earlier pointer shows that the same page is on top again, not a
        // second one for the same course.
        ASSERT_TRUE(
            testing_support::waitUntil([&] { return top<FolderLevelCoursesDetailScreen>() == coursePage; }));
        // One above the starting depth is the course page alone; a higher number would mean a
        // sub-folder or viewer was left on the stack.
        EXPECT_EQ(nav.depth(), depth + 1);
        save(size, u"5_back_on_course_page"_qs);
        // Closing the course page as well lets the next size start from the same depth.
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(30));
    }
}

TEST_F(CourseWalkTest, PicturesOfEveryTileKindTheSearchBarAndTheDemoList) {
    storeContentConfiguration("1", "0");
    // The clock is fixed before any screen opens, so whatever is taken from it comes out the same
    // in each run's pictures.
    app::Clock::setFixed(QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC));
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        nav.resize(size.width, size.height);
        auto* level = new app::FolderLevelCourseContentScreen(course("36", false));
        open(level, u"Level"_qs);
        ASSERT_TRUE(waitForRows(level, 20));
        ASSERT_TRUE(level->searchBar() && level->searchBar()->isVisible());
        save(size, u"6_tile_kinds_and_search_bar"_qs);
        nav.pop();
        // Course 31 again, now not bought and with the demo switch as its only tab switch, so
        // Content gets no tab.
        auto* demo = page(course("31", false, {{"enable_tabs_control", "1"}, {"show_demo_tab", "1"}}));
        EXPECT_EQ(demo->tabTitles(), (QStringList{u"Overview"_qs, u"Demo"_qs}));
        demo->selectTab(1);
        auto* list = qobject_cast<app::CourseDemoScreen*>(demo->tabPage(1));
        ASSERT_TRUE(list);
        // The demo list fills after its tab is selected, so the picture waits until both items are
        // in.
        ASSERT_TRUE(testing_support::waitUntil([&] { return list->list()->itemCount() == 2; }));
        save(size, u"7_demo_tab"_qs);
        nav.pop();
    }
}

}  // namespace
}  // namespace course_test
