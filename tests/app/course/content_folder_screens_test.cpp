/*
 * Opens the folder screens in a navigator and checks them from the outside: what they show, and
 * which requests reach the server. A test opens a screen through one of the fixture's helpers,
 * then scrolls, types or goes back, and waits on the event loop for rows or for a change of route.
 * Many checks are about something that must not happen, so they let a fixed time pass and then
 * compare request counts. Those counts run from the start of the test, so later numbers include
 * earlier steps.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>

#include "app/screens/course/content_tile.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/course/folder_course_content_based_search_bar.h"
#include "app/screens/course/folder_level_course_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "tests/app/course/course_screens_fixture.h"

namespace course_test {
namespace {

class ContentFolderScreensTest : public CourseScreensTest {
protected:
    app::FolderLevelCourseContentScreen* firstLevel(const char* courseId) {
        auto* screen = new app::FolderLevelCourseContentScreen(course(courseId));
        open(screen, u"Level"_qs);
        return screen;
    }
    // Opens a folder of course 31 directly, without going through the levels above it.
    app::SubFolderContentScreen* subFolder(const char* folderId) {
        app::SubFolderContentScreen::Params params;
        params.folderId = QString::fromLatin1(folderId);
        params.courseId = u"31"_qs;
        params.course = course("31");
        auto* screen = new app::SubFolderContentScreen(params);
        open(screen, u"SubFolderContentScreen"_qs);
        return screen;
    }
    // Paging sends offsets such as "0" and "20", so a start of "-1" on the content path marks a
    // search.
    std::size_t searches() const { return sent("get/folder_contentsv3", "start", "-1"); }
};

// Course 36 has the root folder 800 with forty items. The pages at 0 and 20 are full and the one
// at 40 is empty; that empty answer is what ends the listing.
TEST_F(ContentFolderScreensTest, PagesOfTwentyUntilAFortyItemFolderEndsWithoutALoader) {
    auto* level = firstLevel("36");
    ASSERT_TRUE(waitForRows(level, 20));
    EXPECT_EQ(sent("get/folder_contentsv3", "parent_id", "-1"), 1u);
    // Reaching the end of the list is what asks for the next page.
    scrollToEnd(level);
    EXPECT_TRUE(level->bottomLoader()->isVisible());
    ASSERT_TRUE(waitForRows(level, 40));
    // The loader stays for a moment after the answer, and no page is asked for meanwhile.
    scrollToEnd(level);
    EXPECT_EQ(contentPagesAsked("800", "40"), 0u);
    // An end reached during a fetch is ignored, so the next scroll has to wait for the fetch to
    // finish or page 40 would not be requested.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !level->fetching(); }));
    scrollToEnd(level);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !level->moreExpected(); }));
    // `moreExpected` can clear while the loader is still held for its moment, so both are waited
    // for before the loader's visibility is checked.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !level->fetching(); }));
    EXPECT_FALSE(level->bottomLoader()->isVisible());
    EXPECT_EQ(level->list()->itemCount(), 40);
    // One more scroll at the true end, with time for a stray request, backs the check that offset
    // 60 is not asked for.
    scrollToEnd(level);
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(contentPagesAsked("800", "0"), 1u);
    EXPECT_EQ(contentPagesAsked("800", "20"), 1u);
    EXPECT_EQ(contentPagesAsked("800", "40"), 1u);
    EXPECT_EQ(contentPagesAsked("800", "60"), 0u);
    // Rows are made as they come into view, not all at once.
    EXPECT_LT(level->list()->liveRows(), 40);

    // Scrolled down and back up over the forty rows frame by frame, tiles that leave the view
    // take the items that come in, each showing its own item: fewer tiles than rows are ever made,
    // and the way back, over rows already seen, makes none.
    app::LazyListView* list = level->list();
    QScrollBar* bar = list->scrollBar();
    // Rows were already rebound by the scrolling above, so the later check uses the difference
    // from here.
    const int rebound = list->rowsRebound();
    std::vector<int> made;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass runs from the top down and the second from the maximum up, 90 pixels at a
        // time. Events are processed after each step so the list can rebind its rows before they
        // are compared.
        for (int value = 0; value <= bar->maximum(); value += 90) {
            bar->setValue(pass == 0 ? value : bar->maximum() - value);
            QCoreApplication::processEvents();
            for (int position = 0; position < list->itemCount(); ++position) {
                auto* tile = qobject_cast<app::ContentTile*>(list->rowWidget(position));
                // Positions outside the view have no tile and are skipped.
                if (!tile) continue;
                const auto& item = level->listing().items.at(static_cast<std::size_t>(position));
                EXPECT_EQ(tile->shownTexts().value(0), app::ContentTileRules::text(item.title)) << position;
            }
        }
        // A running total that is not reset between passes, so equal values mean the second pass
        // created nothing.
        made.push_back(list->rowsCreated());
    }
    EXPECT_GT(list->rowsRebound() - rebound, 40);
    EXPECT_LT(made[0], 40);
    EXPECT_EQ(made[1], made[0]) << "the way back makes no tile";
}

TEST_F(ContentFolderScreensTest, TypingSearchesOnceEnterAtOnceBlanksNeverAndLeavingShowsEveryPage) {
    // Stored before the screen is opened, since the search bar depends on this switch.
    storeContentConfiguration("1");
    auto* level = firstLevel("36");
    ASSERT_TRUE(waitForRows(level, 20));
    scrollToEnd(level);
    ASSERT_TRUE(waitForRows(level, 40));
    auto* bar = qobject_cast<app::FolderCourseContentBasedSearchBar*>(level->searchBar());
    ASSERT_TRUE(bar && bar->isVisible());
    QLineEdit* field = bar->field();
    // Two characters are under the minimum of three, so even a long wait brings no search.
    QTest::keyClicks(field, u"Le"_qs);
    testing_support::spin(std::chrono::milliseconds(900));
    EXPECT_EQ(searches(), 0u);
    // The text is now "Lesso". 300 ms after the last key the search is still held back, and then a
    // single one goes out for the five keys typed.
    QTest::keyClicks(field, u"sso"_qs);
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_EQ(searches(), 0u);
    ASSERT_TRUE(testing_support::waitUntil([&] { return searches() == 1u; }));
    ASSERT_TRUE(waitForRows(level, 3));
    // Leaves time for a second search from the earlier keys to show itself.
    testing_support::spin(std::chrono::milliseconds(800));
    EXPECT_EQ(searches(), 1u);
    const auto last = server.requests().back();
    EXPECT_EQ(last.param("search"), "Lesso");
    // The search goes to the resolved root folder 800, not to the "-1" the course level starts
    // from.
    EXPECT_EQ(last.param("parent_id"), "800");

    // Clearing the field brings back both loaded pages, all forty rows.
    field->clear();
    ASSERT_TRUE(waitForRows(level, 40));
    field->setText(u"   "_qs);
    QTest::keyClick(field, Qt::Key_Return);
    testing_support::spin(std::chrono::milliseconds(800));
    EXPECT_EQ(searches(), 1u);
    // Return searches at once and also lifts the minimum length: a single letter is enough, while
    // the blanks before it sent nothing.
    field->setText(u"L"_qs);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(testing_support::waitUntil([&] { return searches() == 2u; }));
    ASSERT_TRUE(waitForRows(level, 3));
    // No further pages during a search.
    scrollToEnd(level);
    testing_support::spin(std::chrono::milliseconds(100));
    // The listing behind the search still expects more, so this page would have been requested if
    // scrolling had reached it.
    EXPECT_EQ(contentPagesAsked("800", "40"), 0u);
    field->clear();
    ASSERT_TRUE(waitForRows(level, 40));

    // A search left waiting by a longer text is dropped when the text is cut back under 3.
    QTest::keyClicks(field, u"Lab"_qs);
    // "Lab" has started the wait and "La" must cancel it, so the count stays at the two searches
    // made above.
    QTest::keyClick(field, Qt::Key_Backspace);
    testing_support::spin(std::chrono::milliseconds(900));
    EXPECT_EQ(searches(), 2u);
}

TEST_F(ContentFolderScreensTest, WithoutTheSwitchThereIsNoSearchBar) {
    storeContentConfiguration("0");
    auto* level = firstLevel("36");
    ASSERT_TRUE(waitForRows(level, 20));
    // Passes for a bar that was not made as well as for one that is hidden.
    EXPECT_FALSE(level->searchBar() && level->searchBar()->isVisible());
}

TEST_F(ContentFolderScreensTest, AnEmptyCourseSaysSo) {
    auto* level = firstLevel("32");
    ASSERT_TRUE(testing_support::waitUntil([&] { return qobject_cast<app::NoData*>(level->currentView()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(level->currentView())->message(), u"No Contents Available"_qs);
}

TEST_F(ContentFolderScreensTest, ComingBackFromAViewerRedrawsTheMarksWithoutALoader) {
    auto* sub = subFolder("701");
    ASSERT_TRUE(waitForRows(sub, 2));
    auto* video = qobject_cast<app::ContentTile*>(sub->list()->rowWidget(1));
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->showsMark(u"watched"_qs));
    // Writes the marks straight to local storage, as a viewer would leave them, so the server
    // plays no part.
    app::LocalRepo::toggleVideoCompletion("31", {"702", "712"});
    open(new QWidget, u"Viewer"_qs);
    bool loaderShown = false;
    // The flag stays set once a loader has been seen; a loader that came and went before the final
    // check would otherwise go unnoticed.
    auto watch = sub->bloc()->listen([&](const app::SubFolderContentState& state) {
        loaderShown = loaderShown || std::holds_alternative<app::SubFolderContentLoading>(state);
    });
    const std::size_t before = server.requests().size();
    nav.pop();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        // The tile is looked up again on every try, because the list may have put another widget
        // in that row.
        auto* tile = qobject_cast<app::ContentTile*>(sub->list()->rowWidget(1));
        return tile && tile->showsMark(u"watched"_qs);
    }));
    EXPECT_FALSE(loaderShown);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(ContentFolderScreensTest, BackWalksUpInPlaceAndLeavesAtTheRoot) {
    struct Step {
        const char* how;
        bool system;
    };
    // The second pass relies on the first having returned to the starting depth, and walks the
    // same folders with the system's back.
    for (const Step& step : {Step{"app bar", false}, Step{"system back", true}}) {
        SCOPED_TRACE(step.how);
        const int depth = nav.depth();
        auto* deep = subFolder("721");
        ASSERT_EQ(nav.depth(), depth + 1);
        // Asks the navigator for the top screen on every step instead of holding on to `deep`, so
        // it does not depend on that screen still being there after a step up.
        const auto back = [&] {
            auto* top = qobject_cast<app::SubFolderContentScreen*>(nav.topRoute());
            ASSERT_TRUE(top);
            if (step.system)
                nav.maybePop();
            else
                top->moveBack();
        };
        // Gives an empty text when another kind of screen is on top, so a wait on it simply goes
        // on.
        const auto topFolder = [&]() -> QString {
            auto* top = qobject_cast<app::SubFolderContentScreen*>(nav.topRoute());
            return top ? top->params().folderId : QString();
        };
        (void)deep;
        // The way up is 721, 713, 701 and then out. The first two steps change the folder and keep
        // the depth, the third one takes the route away.
        back();
        ASSERT_TRUE(testing_support::waitUntil([&] { return topFolder() == u"713"_qs; }));
        EXPECT_EQ(nav.depth(), depth + 1);
        back();
        ASSERT_TRUE(testing_support::waitUntil([&] { return topFolder() == u"701"_qs; }));
        EXPECT_EQ(nav.depth(), depth + 1);
        back();
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == depth; }));
        // Time for a second pop, which would take the route "Below" with it.
        testing_support::spin(std::chrono::milliseconds(50));
        EXPECT_EQ(nav.depth(), depth);
        EXPECT_EQ(nav.topRouteName(), u"Below"_qs);
    }
    // A missing id ends the lookup; "null" is never sent.
    EXPECT_EQ(sent("get/parent_folder_contents", "current_folder_id", "null"), 0u);
    EXPECT_EQ(sent("get/parent_folder_contents", "course_id", "null"), 0u);
}

}  // namespace
}  // namespace course_test
