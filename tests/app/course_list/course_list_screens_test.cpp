/*
 * Drives the course screens against a sandbox server and checks what each one ends up drawing. A
 * test usually sets server routes or the LocalRepo store first, opens a screen under a route name,
 * then pumps the event loop until the screen's CourseListBody reaches a state or the server has
 * recorded a request. Routes and stored data have to be in place before the screen opens, since
 * opening it is what starts the loading. Screens opened in the same test share the blocs, the
 * store and the server, and several checks rely on this to show that one screen's answer does not
 * leak into another.
 */
#include <QPushButton>
#include <QStackedWidget>

#include "app/firebase/notification_destination.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/all_courses.h"
#include "app/screens/course_list/categorized_all_courses.h"
#include "app/screens/course_list/categorized_tab.h"
#include "app/screens/course_list/category_courses.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/my_courses.h"
#include "app/screens/course_list/paid_courses.h"
#include "app/screens/course_list/recent_courses.h"
#include "app/screens/firebase/notification_screens.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/tab_layout.h"
#include "tests/app/course_list/course_list_fixture.h"

namespace course_list_test {
namespace {

using namespace app;
using Shown = CourseListBody::Shown;

// Adds two ways of looking at a CourseListBody to the shared fixture: its row count, and a wait
// for one of its states.
class CourseListScreensTest : public CourseListTest {
protected:
    // Gives -1 when the body is in another state or its content is not a LazyListView, so 0 means
    // a list that is really drawn but empty. Waiting for 0 therefore cannot succeed while the
    // loader or the "no data" view is still up.
    static int rows(const CourseListBody* body) {
        auto* list = qobject_cast<LazyListView*>(body->content());
        return body->shown() == Shown::content && list ? list->itemCount() : -1;
    }
    // Returns false if the state never comes, so callers wrap it in ASSERT_TRUE before they touch
    // content().
    bool waitShown(const CourseListBody* body, Shown shown) {
        return testing_support::waitUntil([&] { return body->shown() == shown; });
    }
};

TEST_F(CourseListScreensTest, AllCoursesAsksAgainWhenNothingIsStoredAndShowsTheServersList) {
    auto* screen = new AllCourses;
    open(screen, u"AllCourses"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return rows(screen->body()) == 4; }));
    // The empty stored list asked the server once more (joining the request still running).
    EXPECT_GE(sent("get/courselist"), 1u);
    // The answer must be written to the store as well as drawn.
    EXPECT_EQ(LocalRepo::getAllCourses().size(), 4u);
}

// My Batches and All Batches side by side: each draws only its own answers.
TEST_F(CourseListScreensTest, ScreensMountedTogetherSeeOnlyTheirOwnAnswers) {
    // Only the catalogue is emptied; the bought courses come from another path and keep their
    // sandbox answer. The two lists thus expect opposite outcomes, no data and three rows, and a
    // mix-up would show in either.
    server.addRoute(
        "GET", "get/courselist",
        sandbox::SandboxResponse::json({{"message", ""}, {"status", 200}, {"data", Json::array()}}));
    auto* batches = new PaidCourses;
    open(batches, u"PaidCourses"_qs);
    auto* mine = batches->findChild<MyCourses*>();
    auto* all = batches->findChild<AllCourses*>();
    ASSERT_TRUE(mine && all);
    all->show();  // as when its tab is chosen
    ASSERT_TRUE(waitShown(all->body(), Shown::noData));
    // The sandbox's three bought courses.
    ASSERT_TRUE(testing_support::waitUntil([&] { return rows(mine->body()) == 3; }));
    // Both lists have settled by now. The extra 50 ms lets a stray answer meant for the other list
    // arrive before both are checked again.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(rows(mine->body()), 3);
    EXPECT_EQ(all->body()->shown(), Shown::noData);
    // The bought list went to the store.
    EXPECT_EQ(LocalRepo::getMyCourses().size(), 3u);

    // Two details pages: each its own course.
    auto* first = new CourseDetails(std::nullopt, u"54"_qs);
    open(first, u"CourseDetails"_qs);
    // This page gets a whole record and the id "-1", while the first gets only the id "54" and
    // must fetch its course.
    auto* second =
        new CourseDetails(AllCourseData::fromJson(Json{{"id", "8"}, {"course_name", "Given"}}), u"-1"_qs);
    open(second, u"CourseDetails"_qs);
    ASSERT_TRUE(waitShown(second->body(), Shown::content));
    ASSERT_TRUE(waitShown(first->body(), Shown::content));
    // A missing label yields an empty string, so the comparison fails instead of crashing. The
    // content itself is not checked for null, so both pages must have reached the content state
    // first.
    auto name = [](const CourseDetails* page) {
        auto* label = page->body()->content()->findChild<QLabel*>(u"courseName"_qs);
        return label ? label->text() : QString();
    };
    EXPECT_EQ(name(first), u"SSC CGL Tier 2"_qs);
    EXPECT_EQ(name(second), u"Given"_qs);
    // The record was shown as given, without a request.
    EXPECT_EQ(sent("get/course_by_id"), 1u);
}

TEST_F(CourseListScreensTest, DetailsPageStatesAndItsBuyButton) {
    server.addRoute("GET", "get/course_by_id", sandbox::SandboxResponse::envelope(500, "down", nullptr));
    // With an id but no record the page has to ask the server, and so runs into the 500 answer set
    // above.
    auto* failing = new CourseDetails(std::nullopt, u"77"_qs);
    open(failing, u"CourseDetails"_qs);
    ASSERT_TRUE(waitShown(failing->body(), Shown::error));
    nav.pop();

    // The button must exist exactly when the price is not "-3": for "-3" the right side is false
    // and findChild has to return null, for "499" it is true and the button has to be found.
    for (const char* price : {"-3", "499"}) {
        auto* page =
            new CourseDetails(AllCourseData::fromJson(Json{{"id", "9"}, {"price", price}}), QString());
        open(page, u"CourseDetails"_qs);
        ASSERT_TRUE(waitShown(page->body(), Shown::content));
        EXPECT_EQ(page->body()->content()->findChild<QPushButton*>(u"buyNow"_qs) != nullptr,
                  std::string(price) != "-3")
            << price;
        nav.pop();
    }
    // Nothing handed over and no id: nothing to show.
    auto* empty = new CourseDetails(std::nullopt, u" "_qs);
    open(empty, u"CourseDetails"_qs);
    // Checked without waiting: the page must already know it has nothing to show by the time
    // open() returns.
    EXPECT_EQ(empty->body()->shown(), Shown::noData);
}

TEST_F(CourseListScreensTest, SubCategoryPagesDrawTabsOnePageOrTheError) {
    // One route plays three servers, chosen by the exam asked for: "Down" fails, "SSC" has two
    // sub-categories, and any other exam gets a successful but empty list.
    server.addRoute(
        "GET", "get/coursesubcategories_by_exam",
        [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
            if (request.param("exam") == "Down")
                return sandbox::SandboxResponse::envelope(500, "down", nullptr);
            if (request.param("exam") == "SSC")
                return sandbox::SandboxResponse::json(
                    {{"message", ""},
                     {"msg", ""},
                     {"status", 200},
                     {"data",
                      Json::array({Json{{"sub_exam_category", "SSC CGL"}, {"sortingparam", "1"}},
                                   Json{{"sub_exam_category", "SSC CHSL"}, {"sortingparam", "2"}}})}});
            return sandbox::SandboxResponse::json(
                {{"message", ""}, {"msg", ""}, {"status", 200}, {"data", Json::array()}});
        });
    auto* tabs = new CategorizedTab(u"SSC"_qs);
    open(tabs, u"CategorizedTab"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return tabs->subCategories().size() == 2; }));
    EXPECT_TRUE(tabs->findChild<TabLayout*>());

    auto* none = new CategorizedTab(u"Railways"_qs);
    open(none, u"CategorizedTab"_qs);
    // With an empty answer the category stands in as its own single sub-category, so the list
    // becomes {"Railways"} rather than staying empty.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return none->subCategories() == QStringList{u"Railways"_qs}; }));

    auto* down = new CategorizedTab(u"Down"_qs);
    open(down, u"CategorizedTab"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !down->errorText().isEmpty(); }));

    // The Korvel filter of a tile without an exam asks for the exam "".
    open(new KorvelFilterCourses(QString()), u"KorvelFilterCourses"_qs);
    // Counts only requests whose exam is the empty string, so the three earlier ones for SSC,
    // Railways and Down do not add to it.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return sent("get/coursesubcategories_by_exam", "exam", "") == 1; }));
}

TEST_F(CourseListScreensTest, ASubCategoryListAskedByNameShowsItsFilteredCoursesAndLeavesTheStoreAlone) {
    // The stored course does match "SSC CGL". If the page drew from the store it would show one
    // row, so the zero rows expected below can only come from the server's answer.
    LocalRepo::setAllCourses({AllCourseData::fromJson(Json{{"id", "1"}, {"exam_category", "SSC CGL"}})});
    auto* page = new CategorizedAllCourses(u"SSC CGL"_qs, u"SSC CGL"_qs, true);
    open(page, u"CategorizedAllCourses"_qs);
    ASSERT_TRUE(sent("get/courselist", "exam_name", "SSC CGL") <= 1u);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return sent("get/courselist", "exam_name", "SSC CGL") == 1; }));
    // The sub-category's answer (course 51, category "SSC") passes no filter of "SSC CGL": an
    // empty list, not "No Courses".
    ASSERT_TRUE(testing_support::waitUntil([&] { return rows(page->body()) == 0; }));
    // Size and id are both checked because the answer also holds a single course: had it
    // overwritten the store, the size would still be 1 but the id would be 51.
    ASSERT_EQ(LocalRepo::getAllCourses().size(), 1u);
    EXPECT_EQ(AllCourseCard::text(LocalRepo::getAllCourses().front().id), u"1"_qs);
}

// A category tab reads the stored catalogue of a thousand courses on a worker: with every worker
// held its loader shows and the GUI thread goes on; then the category's courses.
TEST_F(CourseListScreensTest, ACategoryTabReadsTheStoredListOffTheGuiThread) {
    std::vector<AllCourseData> stored;
    for (const Json& fields : thousandCourses()) stored.push_back(AllCourseData::fromJson(fields));
    LocalRepo::setAllCourses(stored);
    auto* page = new CategoryCourses(u"SSC"_qs);
    {
        // The workers must be held before the page opens, or the read could finish before the
        // loading state is looked at.
        HeldWorkers held;
        open(page, u"CategoryCourses"_qs);
        testing_support::spin(std::chrono::milliseconds(300));
        EXPECT_EQ(page->body()->shown(), Shown::loading);
        // Without this release the queued read could not run and the wait below would time out.
        held.release();
        ASSERT_TRUE(waitShown(page->body(), Shown::content));
    }
    // page->shown() is the list of courses drawn, unlike body()->shown(), which is the state. Half
    // of the thousand stored courses belong to SSC, and the first of them keeps its place at the
    // front.
    ASSERT_EQ(page->shown().size(), 500u);
    EXPECT_EQ(AllCourseCard::text(page->shown().front().id), u"1"_qs);
}

TEST_F(CourseListScreensTest, DataRoutesAndNotificationsOpenTheCourseLists) {
    // `name` is the route name expected back, and `className` the widget the route has to build.
    struct Case {
        const char* name;
        AnyRoute route;
        const char* className;
    };
    // The names tiles and banners give, read as data; the rest by their routes.
    const auto read = [](const char* name, const QVariantMap& fields) {
        // A name that cannot be read becomes an empty route, which the loop reports under that
        // case's name instead of failing while the table is built.
        return routeFromData(QString::fromLatin1(name), fields).value_or(AnyRoute());
    };
    const Case cases[] = {
        {"MyCourses", read("MyCourses", {{u"showAppBar"_qs, true}, {u"title"_qs, u"My Courses "_qs}}),
         "app::MyCourses"},
        {"PaidCourses", read("PaidCourses", {{u"showAppBar"_qs, true}}), "app::PaidCourses"},
        {"CategorizedCourses", read("CategorizedCourses", {}), "app::CategorizedCourses"},
        {"KorvelFilterCourses", read("KorvelFilterCourses", {{u"examId"_qs, u"5"_qs}}),
         "app::KorvelFilterCourses"},
        {"FreePaidCourse", read("FreePaidCourse", {{u"title"_qs, u"Free"_qs}}), "app::FreePaidCourse"},
        {"LinkedCoursesScreen", read("LinkedCoursesScreen", {}), "app::LinkedCoursesScreen"},
        {"CourseDetails", read("CourseDetails", {{u"id"_qs, u"54"_qs}}), "app::CourseDetails"},
        {"RecentCourses", anyRoute(RecentCoursesRoute{}), "app::RecentCourses"},
        {"FolderLevelCourseOverViewScreen", anyRoute(FolderLevelCourseOverViewRoute{}),
         "app::FolderLevelCourseOverViewScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.route.isEmpty());
        EXPECT_EQ(c.route.name(), QString::fromLatin1(c.name));
        // The widget is built but never opened, so it has no parent and the unique_ptr deletes it
        // at the end of each round.
        std::unique_ptr<QWidget> screen(c.route.make());
        ASSERT_TRUE(screen);
        // The meta-object's class name includes the namespace, hence the "app::" in the table.
        EXPECT_STREQ(screen->metaObject()->className(), c.className);
    }
    // A tapped notification takes another way in: a destination with a screen kind and an item id,
    // which must lead to the same details page.
    NotificationDestination destination;
    destination.screen = NotificationDestination::Screen::courseDetails;
    destination.itemId = u"54"_qs;
    std::unique_ptr<QWidget> details(NotificationScreens::screenFor(destination));
    ASSERT_TRUE(qobject_cast<CourseDetails*>(details.get()));
}

TEST_F(CourseListScreensTest, TrendingDrawsTheDashboardsFeaturedCourses) {
    // A block of the dashboard's column: no space at all until the courses are there.
    auto* column = new QWidget;
    auto* recent = new RecentCourses(column);
    open(column, u"Dashboard"_qs);
    EXPECT_FALSE(recent->isVisible());
    // The event goes to the dashboard's bloc, not to the block, which has to notice the new state
    // by itself and then make itself visible.
    providers.get<DashboardBloc>()->add(LoadRecentCourses{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return recent->tileCount() > 0; }));
    EXPECT_TRUE(recent->isVisible());
}

TEST_F(CourseListScreensTest, ALateInstructorsReplyNeverShowsForAnotherCourse) {
    // Course A's reply is held back 300 ms, so B's answer, asked for second, arrives first. "none"
    // is a well-formed empty list, while "bad" lacks the "message" key and must end in a different
    // state.
    server.addRoute("GET", "get/instructors",
                    [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
                        if (request.param("course_id") == "bad")
                            return sandbox::SandboxResponse::json({{"status", 200}, {"data", Json::array()}});
                        if (request.param("course_id") == "none")
                            return sandbox::SandboxResponse::json(
                                {{"status", 200}, {"data", Json::array()}, {"message", ""}});
                        auto reply = sandbox::SandboxResponse::json(
                            {{"status", 200},
                             {"data", Json::array({Json{{"id", 1}, {"name", "A"}, {"teacher_id", 4}}})},
                             {"message", ""}});
                        if (request.param("course_id") == "A") reply.delay = std::chrono::milliseconds(300);
                        return reply;
                    });
    auto bloc = providers.get<InstructorsBloc>();
    bloc->add(LoadInstructorsEvent{"A", "1"});
    bloc->add(LoadInstructorsEvent{"B", "1"});
    ASSERT_TRUE(testing_support::waitUntil([&] { return sent("get/instructors") == 2; }));
    // B's state comes first and does not match; about 300 ms later A's reply replaces it. The
    // state carries the courseId it was loaded for, which lets a page tell whether it is its own.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto* loaded = std::get_if<InstructorsLoadedState>(&bloc->state());
        return loaded && loaded->courseId == "A";
    }));
    // The late reply is tagged with its own course, so course B's page ignores it.
    struct Case {
        const char* course;
        // Position of the expected alternative in the bloc's state variant. Reordering those
        // alternatives changes these numbers.
        std::size_t stateIndex;
    };
    // The two expected positions differ, so the second round cannot pass on the state left by the
    // first.
    for (const Case& c : {Case{"none", 3}, Case{"bad", 4}}) {
        bloc->add(LoadInstructorsEvent{c.course, "0"});
        ASSERT_TRUE(testing_support::waitUntil([&] { return bloc->state().index() == c.stateIndex; }))
            << c.course;
    }
}

}  // namespace
}  // namespace course_list_test
