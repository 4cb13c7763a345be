#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "app/api/network_failure.h"
#include "app/firebase/notification_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/ui/tab_controller.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/tab_layout.h"
#include "platform/ui/keyboard_navigation.h"
#include "tests/app/catalogue/catalogue_fixture.h"

namespace catalogue_test {
namespace {

using app::FolderLevelCoursesScreen;

FolderLevelCoursesScreen* topLevel(const QString& title = u"Folder Level Courses"_qs) {
    FolderLevelCoursesScreen::Params params;
    params.title = title;
    return new FolderLevelCoursesScreen(params);
}

void expectLevel(const FolderLevelCoursesScreen* screen, const char* parentId, const char* currentFolderId,
                 const char* folderParentId, const char* title) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->params().parentId, QString::fromLatin1(parentId));
    EXPECT_EQ(screen->params().currentFolderId, QString::fromLatin1(currentFolderId));
    EXPECT_EQ(screen->params().folderParentId, QString::fromLatin1(folderParentId));
    EXPECT_EQ(screen->params().title, QString::fromLatin1(title));
}

class FolderWalkTest : public CatalogueTest {
protected:
    // Folder 20, "PO Batches", inside folder 10, as a tile of 10 opens it.
    FolderLevelCoursesScreen* openPoBatches() {
        FolderLevelCoursesScreen::Params params;
        params.parentId = u"20"_qs;
        params.folderParentId = u"10"_qs;
        params.title = u"PO Batches"_qs;
        auto* screen = new FolderLevelCoursesScreen(params);
        // The keys of every page, as the program's page routes give them.
        platform::KeyboardNavigation::attach(screen);
        open(screen, u"FolderLevelCoursesScreen"_qs);
        return waitForLevel(1);
    }
    // The answer to folder 20's parent lookup, over the fixture's.
    void answerParentOf20(sandbox::SandboxResponse response) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/parent_folder_courses";
        route.match = {{"current_folder_id", "20"}};
        route.response = std::move(response);
        server.addRoute(route);
    }
};

// Down two folders through the tiles and back up: each level replaces the one before, with the
// titles of its folder, until the top closes.
TEST_F(FolderWalkTest, TopIntoTwoFoldersAndBackUpClosesAtTheTop) {
    open(topLevel(), u"FolderLevelCoursesScreen"_qs);
    auto* level = waitForLevel(kTopLevelRows);
    ASSERT_TRUE(level);
    click(tile(level, 0));  // folder 10, "Banking Exams"
    level = waitForLevel(2);
    expectLevel(level, "10", "-1", "-1", "Banking Exams");
    EXPECT_EQ(nav.depth(), 2);

    click(tile(level, 0));  // folder 20, "PO Batches", inside 10
    level = waitForLevel(1);
    expectLevel(level, "20", "-1", "10", "PO Batches");
    EXPECT_EQ(nav.depth(), 2);

    level->moveBack();
    ASSERT_TRUE(testing_support::waitUntil([&] { return top() && top() != level; }));
    level = waitForLevel(2);
    // Back from 20: folder 10's children under its name, found through 20's parent lookup.
    expectLevel(level, "10", "20", "-1", "Banking Exams");
    EXPECT_EQ(sent("get/parent_folder_courses", "current_folder_id", "20"), 2u);

    // Escape is the system back action: it runs the same step.
    QTest::keyClick(level, Qt::Key_Escape);
    ASSERT_TRUE(testing_support::waitUntil([&] { return top() && top() != level; }));
    level = waitForLevel(kTopLevelRows);
    // The top has no name in the tree: it gets back the title the walk began under.
    expectLevel(level, "-1", "10", "-1", "Folder Level Courses");

    level->moveBack();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }));
    EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
    // One request per level shown.
    EXPECT_EQ(sent("get/folder_courses", "parent_id", "-1"), 2u);
    EXPECT_EQ(sent("get/folder_courses", "parent_id", "10"), 2u);
    EXPECT_EQ(sent("get/folder_courses", "parent_id", "20"), 1u);
}

// A walk begun at a filter tile's folder never climbs above it.
TEST_F(FolderWalkTest, AWalkBegunAtAFolderStaysBelowIt) {
    FolderLevelCoursesScreen::Params params;
    params.parentId = params.initialParentId = u"10"_qs;
    params.title = u"Banking"_qs;
    open(new FolderLevelCoursesScreen(params), u"FolderLevelCoursesScreen"_qs);
    auto* level = waitForLevel(2);
    ASSERT_TRUE(level);
    // Its tiles begin walks of their own, at the top: folder 20 opens with "-1".
    click(tile(level, 0));
    level = waitForLevel(1);
    expectLevel(level, "20", "-1", "10", "PO Batches");
    EXPECT_EQ(level->params().initialParentId, u"-1"_qs);

    FolderLevelCoursesScreen::Params atF = params;
    (void)nav.pushReplacement(new FolderLevelCoursesScreen(atF), u"FolderLevelCoursesScreen"_qs);
    level = waitForLevel(2);
    server.clearRequests();
    level->moveBack();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }));
    EXPECT_EQ(sent("get/parent_folder_courses"), 0u);
}

// Alt+Left and the mouse's back button are the back action as Escape is: on a walk's first
// folder they close it.
TEST_F(FolderWalkTest, AltLeftAndTheMouseBackButtonRunTheBackStep) {
    FolderLevelCoursesScreen::Params params;
    params.parentId = params.initialParentId = u"10"_qs;
    const std::function<void(QWidget*)> presses[] = {
        [](QWidget* screen) { QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier); },
        [](QWidget* screen) { QTest::mouseClick(screen, Qt::BackButton, {}, QPoint(5, 5)); },
    };
    for (const auto& press : presses) {
        app::moveTo(nullptr, new FolderLevelCoursesScreen(params));
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 2; }));
        testing_support::spin(std::chrono::milliseconds(20));
        press(nav.topRoute());
        EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }));
    }
}

// A parent whose record gives its ids and name as numbers is climbed to as any other: they are
// read in their text form, as a folder's are when it opens.
TEST_F(FolderWalkTest, AParentRecordOfNumbersIsClimbedTo) {
    answerParentOf20(sandbox::SandboxResponse::json(Json::parse(
        R"({"status":200,"parent_id":10,"data":[{"id":10,"parent_id":-1,"course_name":2027}]})")));
    auto* level = openPoBatches();
    ASSERT_TRUE(level);
    level->moveBack();
    ASSERT_TRUE(testing_support::waitUntil([&] { return top() && top() != level; }));
    expectLevel(waitForLevel(2), "10", "20", "-1", "2027");
}

// A parent lookup that fails shows its failure in the level's place, under the level's title and
// back arrow: Retry asks again, and a back step from there leaves the level, never traps it.
TEST_F(FolderWalkTest, AFailedParentLookupShowsItsFailureAndBackThenLeaves) {
    answerParentOf20(sandbox::SandboxResponse::envelope(500, "down", nullptr));
    auto* level = openPoBatches();
    ASSERT_TRUE(level);
    const auto failure = [&]() -> app::LoadFailureView* {
        auto* view = level->findChild<app::LoadFailureView*>();
        return view && view->isVisible() ? view : nullptr;
    };
    level->moveBack();
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure() != nullptr; }));
    EXPECT_EQ(top(), level);
    EXPECT_EQ(failure()->sentence().toStdString(), app::NetworkFailure::kServerFault);
    EXPECT_FALSE(failure()->sentence().contains(u"down"_qs)) << "the server's own text is not shown";
    bool titled = false;
    for (QLabel* label : level->findChildren<QLabel*>())
        titled |= label->isVisible() && label->text() == u"PO Batches"_qs;
    EXPECT_TRUE(titled) << "the level keeps its title";

    // The second failure comes in a view of its own, once the second lookup was answered.
    const QPointer<app::LoadFailureView> first = failure();
    first->retryButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return sent("get/parent_folder_courses", "current_folder_id", "20") == 2u && failure() &&
               failure() != first;
    }));
    EXPECT_EQ(top(), level);

    // The key goes where the student's key goes: to the widget in focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }));
    EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
}

// Made by going back from a folder whose level turns out empty: the top is loaded instead.
TEST_F(FolderWalkTest, AnEmptyParentLevelLoadsTheTop) {
    server.addRoute("GET", "get/parent_folder_courses",
                    [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
                        if (request.param("current_folder_id") != "99")
                            return sandbox::SandboxResponse::json(Json::object(), 404);
                        return sandbox::SandboxResponse::json(Json{{"status", 200}, {"parent_id", 77}});
                    });
    FolderLevelCoursesScreen::Params params;
    params.parentId = u"11"_qs;
    params.currentFolderId = u"99"_qs;
    params.title = u"SSC Exams"_qs;
    open(new FolderLevelCoursesScreen(params), u"FolderLevelCoursesScreen"_qs);
    ASSERT_TRUE(waitForLevel(kTopLevelRows));
    // The number 77 went on as its text; its empty level was answered by the top.
    EXPECT_EQ(sent("get/folder_courses", "parent_id", "77"), 1u);
    EXPECT_EQ(sent("get/folder_courses", "parent_id", "-1"), 1u);
}

// Loads follow showings only: not a repaint, a resize or a state of another screen.
TEST_F(FolderWalkTest, OneRequestPerShowingAndTopicsOnlyForChanges) {
    open(topLevel(), u"FolderLevelCoursesScreen"_qs);
    auto* level = waitForLevel(kTopLevelRows);
    ASSERT_TRUE(level);
    // Courses 31 and 32 have slugs, the two folders none.
    ASSERT_TRUE(testing_support::waitUntil([&] { return backend.push().subscribed.size() == 2; }));
    EXPECT_EQ(backend.push().subscribed,
              (QStringList{*app::NotificationHelper::composeTopicfromSlug(u"po-prelims"_qs, false),
                           *app::NotificationHelper::composeTopicfromSlug(u"reasoning-crash"_qs, true)}));

    nav.resize(800, 600);
    level->update();
    level->repaint();
    testing_support::spin(std::chrono::milliseconds(200));
    EXPECT_EQ(sent("get/folder_courses"), 1u);

    // Shown again after the page above closes: asked once more, the same topics kept.
    open(new QLabel(u"over"_qs), u"Over"_qs);
    nav.pop();
    ASSERT_TRUE(testing_support::waitUntil([&] { return sent("get/folder_courses") == 2u; }));
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(backend.push().subscribed.size(), 2);
    EXPECT_TRUE(backend.push().unsubscribed.isEmpty());
}

// A free list kept under the folder tree ignores the tree's answers.
TEST_F(FolderWalkTest, AKeptFreeListDrawsOnlyItsOwnAnswers) {
    open(new app::FreeFolderCoursesScreen(u"Special Courses"_qs), u"FreeFolderCoursesScreen"_qs);
    auto* free = top<app::FreeFolderCoursesScreen>();
    ASSERT_TRUE(testing_support::waitUntil([&] { return free->listView() != nullptr; }));
    open(topLevel(), u"FolderLevelCoursesScreen"_qs);
    ASSERT_TRUE(waitForLevel(kTopLevelRows));
    EXPECT_EQ(qobject_cast<app::LazyListView*>(free->listView())->itemCount(), 1);
    EXPECT_EQ(sent("get/freecourselistnew"), 1u);
}

class CategoryTabsTest : public CatalogueTest {};

TEST_F(CategoryTabsTest, StoredCategoriesAreUsedAndEachTabShowsItsOwnList) {
    app::LocalRepo::setFolderCourseCategories(
        {app::CourseCategoryData{"2", "Banking", "b", "", "1", "1", "1", "0", "banking"},
         app::CourseCategoryData{"5", "SSC", "s", "", "1", "2", "1", "0", "ssc"}});
    // The first tab's list comes last.
    sandbox::SandboxResponse late = sandbox::SandboxResponse::json(Json::parse(
        R"({"message":"","status":200,"data":[{"id":"31","type":"COURSE"},{"id":"33","type":"COURSE"}]})"));
    late.delay = std::chrono::milliseconds(600);
    sandbox::Route banking;
    banking.method = "GET";
    banking.path = "get/courselistnewv2";
    banking.match = {{"exam_id", "2"}};
    banking.response = late;
    server.addRoute(banking);

    open(new app::CategoryWiseFolderCoursesScreen(u"Category Wise Courses"_qs),
         u"CategoryWiseFolderCoursesScreen"_qs);
    auto* screen = top<app::CategoryWiseFolderCoursesScreen>();
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs() != nullptr; }));
    auto* tabs = static_cast<app::TabLayout*>(screen->tabs());
    ASSERT_EQ(tabs->pages()->count(), 3);
    EXPECT_EQ(sent("get/coursecategories"), 0u);

    auto* bankingTab = qobject_cast<app::FolderCoursesPage*>(tabs->pages()->widget(1));
    auto* sscTab = qobject_cast<app::FolderCoursesPage*>(tabs->pages()->widget(2));
    ASSERT_TRUE(bankingTab && sscTab);
    tabs->pages()->setCurrentIndex(1);
    testing_support::spin(std::chrono::milliseconds(50));
    tabs->pages()->setCurrentIndex(2);
    const auto rows = [](const app::FolderCoursesPage* page) {
        auto* list = qobject_cast<app::LazyListView*>(page->listView());
        return list ? list->itemCount() : -1;
    };
    ASSERT_TRUE(testing_support::waitUntil([&] { return rows(sscTab) == 1 && rows(bankingTab) == 2; }));
    // The category's id is sent, not its name.
    EXPECT_EQ(sent("get/courselistnewv2", "exam_id", "2"), 1u);
    EXPECT_EQ(sent("get/courselistnewv2", "exam_id", "5"), 1u);
}

}  // namespace
}  // namespace catalogue_test
