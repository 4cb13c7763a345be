/*
 * Checks the content tiles in two layers. The rules for release, lock, counts and marks are called
 * directly with a fixed time, then real tiles are put on a navigator and clicked, tabbed through,
 * grabbed as pictures and rebound. Records are built by `item` from a plain video plus the fields
 * a case changes. The buttons are painted by the tile and are not widgets, so tests find them by
 * caption through `buttonRect` and see their effect in the navigator's top route.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/config/configuration_model.h"
#include "app/helpers/clock.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/placeholder_screen.h"
#include "platform/ui/keyboard_navigation.h"
#include "tests/app/course/course_screens_fixture.h"
#include "app/screens/routes/test_screen_routes.h"
#include "tests/app/support/screen_stand_in.h"

namespace course_test {
namespace {

using app::ContentTileRules;
using app::CourseRecordData;

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

// Starts from a video with id "5" and lets `extra` replace or add fields, so a case names just
// what matters to it.
CourseRecordData item(Json extra) {
    Json json{{"id", "5"},
              {"Title", "Lecture 5"},
              {"material_type", "video"},
              {"low_latency_enabled", false},
              {"livestream_links", Json::array()},
              {"links", Json::array()}};
    for (const auto& [key, value] : extra.items()) json[key] = value;
    return CourseRecordData::fromJson(json);
}

// One row of the table: the item's extra fields, whether the course is bought, and the two answers
// expected.
struct ReleaseCase {
    const char* name;
    Json item;
    bool paid;
    bool released;
    bool locked;
};

class ContentTileRulesTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ContentTileRulesTest, ReleaseAndLockFollowTheClockTheDateAndTheFreeFlag) {
    const ReleaseCase& c = GetParam();
    const auto course = app::AllCourseData::fromJson(Json{{"id", "31"}, {"is_paid", c.paid ? "1" : "0"}});
    // The time is handed in, so this check does not depend on the app's clock being fixed.
    EXPECT_EQ(ContentTileRules::isReleased(item(c.item), kNow), c.released);
    EXPECT_EQ(ContentTileRules::isLocked(item(c.item), course), c.locked);
}

// Seconds since the epoch as text, as the records carry them: 1800003600 and 1799996400 around the
// fixed 1800000000.
const std::string kHourAhead = std::to_string(1'800'000'000 + 3600);
const std::string kHourAgo = std::to_string(1'800'000'000 - 3600);

// An item is held back when it has a non-blank date and its seconds lie ahead; "noDate" and
// "blankDate" are released although their seconds do, and "soon" is no number and holds nothing
// back. The lock is separate: it needs a course not bought and a free flag other than "1", so a
// missing or blank flag locks as "0" does. The row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentTileRulesTest,
    ::testing::Values(
        ReleaseCase{"noDate", {{"strtotime", kHourAhead}, {"free_flag", "1"}}, false, true, false},
        ReleaseCase{"blankDate", {{"date_and_time", " "}, {"strtotime", kHourAhead}}, true, true, false},
        ReleaseCase{
            "premiering", {{"date_and_time", "Sat 10 AM"}, {"strtotime", kHourAhead}}, true, false, false},
        ReleaseCase{"passed", {{"date_and_time", "Sat 10 AM"}, {"strtotime", kHourAgo}}, true, true, false},
        ReleaseCase{
            "dateWithoutWholeSeconds", {{"date_and_time", "Sat"}, {"strtotime", "soon"}}, true, true, false},
        ReleaseCase{"notBoughtNotFree", {{"free_flag", "0"}}, false, true, true},
        ReleaseCase{"notBoughtNoFlag", Json::object(), false, true, true},
        ReleaseCase{"notBoughtBlankFlag", {{"free_flag", ""}}, false, true, true},
        ReleaseCase{"notBoughtFree", {{"free_flag", "1"}}, false, true, false},
        ReleaseCase{"boughtNotFree", {{"free_flag", "0"}}, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentTileRules, CountLineNeedsTheSwitchAtZeroAndLeavesOutZeroCounts) {
    app::ConfigurationModel config;
    // The counts come as text and as a number on purpose; both forms must be read.
    const auto folder =
        item({{"material_type", "folder"}, {"videos_count", "3"}, {"tests_count", 1}, {"files_count", "12"}});
    EXPECT_EQ(ContentTileRules::filesCountLine(folder, nullptr), QString());
    // A configuration left at its defaults hides the line just as no configuration does; it takes
    // an explicit "0" to show it.
    EXPECT_EQ(ContentTileRules::filesCountLine(folder, &config), QString());
    config.course.HIDE_COUNT_IN_FOLDER_COURSES = "1";
    EXPECT_EQ(ContentTileRules::filesCountLine(folder, &config), QString());
    config.course.HIDE_COUNT_IN_FOLDER_COURSES = "0";
    EXPECT_EQ(ContentTileRules::filesCountLine(folder, &config), u"3 Videos | 1 Test | 12 Files"_qs);
    // This item is a video, so the line depends on the counts and not on the material type. The
    // zero count drops out together with its separator.
    const auto some = item({{"videos_count", "0"}, {"tests_count", "1"}, {"files_count", "2"}});
    EXPECT_EQ(ContentTileRules::filesCountLine(some, &config), u"1 Test | 2 Files"_qs);
    // A count that is not a number is treated as none, which leaves the line empty.
    EXPECT_EQ(ContentTileRules::filesCountLine(item({{"videos_count", "many"}}), &config), QString());
}

TEST(ContentTileRules, WatchedMarksVideosAndAttemptedMarksSubjectiveTests) {
    // "5" is the id of every item built here and "77" a test title's id, so both kinds of mark
    // share one list.
    const std::vector<std::string> ids{"5", "77"};
    EXPECT_TRUE(ContentTileRules::isWatched(item({}), ids));
    EXPECT_TRUE(ContentTileRules::isWatched(item({{"material_type", "VIDEO"}}), ids));
    EXPECT_FALSE(ContentTileRules::isWatched(item({{"material_type", "pdf"}}), ids));
    EXPECT_FALSE(ContentTileRules::isWatched(item({}), {}));
    // An attempt is matched by the test title's id. The plain test below has both of its ids in
    // the list and is still not attempted, because the type must be a subjective test.
    EXPECT_TRUE(ContentTileRules::isAttempted(
        item({{"material_type", "subjective_test"}, {"test_title_id", "77"}}), ids));
    EXPECT_FALSE(
        ContentTileRules::isAttempted(item({{"material_type", "test"}, {"test_title_id", "77"}}), ids));
}

// The tiles themselves under a fixed clock, in the signed-in app.
class ContentTileTest : public CourseScreensTest {
protected:
    // The clock is fixed before a tile is made, since tiles work out their release from it.
    void SetUp() override {
        CourseScreensTest::SetUp();
        app::Clock::setFixed(kNow);
    }
    // Every call opens a new host on the navigator and makes the tile its child. The host has no
    // layout, so the tile is sized by hand: 380 wide and as high as its hint, which the painted
    // button positions depend on.
    template <typename Tile = app::FolderCourseContentTile>
    Tile* show(Json extra, bool paid = true, std::vector<std::string> completed = {}) {
        auto* host = new QWidget;
        open(host, u"Host"_qs);
        auto* tile = new Tile(item(std::move(extra)), course("31", paid), std::move(completed), host);
        tile->resize(380, tile->sizeHint().height());
        tile->show();
        return tile;
    }
    // A click where the tile paints the button of `caption`.
    static void clickButton(app::ContentTile* tile, const QString& caption) {
        const QRect box = tile->buttonRect(caption);
        // Ends just this helper when the button is missing; the test is marked failed but runs on
        // after the call.
        ASSERT_TRUE(box.isValid()) << caption.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton, {}, box.center());
    }
    // Returns nothing unless the top route is a placeholder for a quiz, so a comparison with an id
    // fails cleanly when something else was opened.
    std::optional<QString> openedQuiz() const {
        auto* quiz = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        if (!quiz || !quiz->route<app::OpenQuizRoute>()) return std::nullopt;
        return quiz->route<app::OpenQuizRoute>()->quizId;
    }
};

TEST_F(ContentTileTest, APremieringVideoShowsItsDateAndNoButtonsAndATapDoesNothing) {
    // The course counts as bought and the item has links and a test, so the release rule is the
    // one reason left for hiding them.
    auto* tile = show({{"date_and_time", "20 Dec, 10 AM"},
                       {"strtotime", kHourAhead},
                       {"pdf_link", "x:y"},
                       {"study_material_link", "x:y"},
                       {"test_title_id", "9"}});
    EXPECT_FALSE(tile->released());
    EXPECT_TRUE(tile->shownTexts().contains(u"Premieres 20 Dec, 10 AM"_qs));
    // The trailing spaces are part of the caption, and the lookup needs them.
    EXPECT_FALSE(tile->buttonRect(u"Watch   "_qs).isValid());
    EXPECT_FALSE(tile->buttonRect(u"Attempt test"_qs).isValid());
    // The marks follow the release rule too.
    EXPECT_FALSE(tile->showsMark(u"pdf"_qs));
    EXPECT_FALSE(tile->showsMark(u"studyMaterial"_qs));
    const int depth = nav.depth();
    tile->tap();
    // Gives a route that should not open the time to do so.
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.depth(), depth);
}

TEST_F(ContentTileTest, AReleasedVideoOffersWatchTestAndQuizButNotMinusOne) {
    // Held until the end of the test, because the opened quiz is read from a placeholder screen.
    const testing_support::ScreenStandIn<app::OpenQuizRoute> quizHelper;
    // "-1" as the test's id means no test, hence no button for it. The second PDF link is enough
    // for the PDF mark, and "5" in the completed ids is this item's own id.
    auto* tile = show({{"test_title_id", "-1"},
                       {"quiz_title_id", "12"},
                       {"duration", "10:00"},
                       {"pdf_link2", "x:y"},
                       {"max_time_allowed", "30 min"}},
                      true, {"5"});
    EXPECT_TRUE(tile->buttonRect(u"Watch   "_qs).isValid());
    EXPECT_FALSE(tile->buttonRect(u"Attempt test"_qs).isValid());
    EXPECT_TRUE(tile->buttonRect(u"Attempt quiz"_qs).isValid());
    EXPECT_TRUE(tile->showsMark(u"play"_qs));
    EXPECT_TRUE(tile->showsMark(u"watched"_qs));
    EXPECT_TRUE(tile->showsMark(u"pdf"_qs));
    EXPECT_TRUE(tile->shownTexts().contains(u"Time Allowed: 30 min"_qs));
    EXPECT_TRUE(tile->shownTexts().contains(u"10:00"_qs));
    // A press on the button let go beside it does nothing, neither for the button nor the tile.
    const int depth = nav.depth();
    const QRect quizBox = tile->buttonRect(u"Attempt quiz"_qs);
    QTest::mousePress(tile, Qt::LeftButton, {}, quizBox.center());
    // The release is 30 pixels past the button's right edge at the same height, still a plain
    // press and release as far as the tile can tell.
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(quizBox.right() + 30, quizBox.center().y()));
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.depth(), depth);
    // A proper click afterwards must still work, so the abandoned press may not leave the button
    // stuck.
    clickButton(tile, u"Attempt quiz"_qs);
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(openedQuiz(), u"12"_qs);
}

// The buttons the tile paints are reached by the keyboard as buttons are: Tab goes from the tile
// through them in order and on to what follows, Shift+Tab back, the focus mark goes round the
// one in focus and Return presses it.
TEST_F(ContentTileTest, TabGoesThroughThePaintedButtonsAndReturnPressesTheOneInFocus) {
    const testing_support::ScreenStandIn<app::OpenQuizRoute> quizHelper;
    auto* tile = show({{"quiz_title_id", "12"}, {"duration", "10:00"}, {"pdf_link", "x:y"}});
    auto* after = new QPushButton(u"After"_qs, tile->parentWidget());
    after->show();
    QWidget* screen = nav.topRoute();
    // Attached before the first Tab, as this is what moves the focus and draws the mark.
    platform::KeyboardNavigation::attach(screen);
    // Qt gives keyboard focus to widgets of the active window, so the test waits until the
    // navigator's window is active.
    nav.activateWindow();
    ASSERT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == &nav; }));
    tile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile->hasFocus());
    // The tile as a whole is the first stop, with none of its buttons chosen.
    EXPECT_EQ(tile->focusedButton(), QString());
    QStringList stops;
    for (int i = 0; i < 3; ++i) {
        // Sent to whatever has the focus, so a Tab that left the tile too early would show up as a
        // wrong stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << tile->focusedButton();
    }
    EXPECT_EQ(stops, (QStringList{u"pdf"_qs, u"Watch   "_qs, u"Attempt quiz"_qs}));
    const QWidget* mark = platform::KeyboardNavigation::focusMark(screen);
    ASSERT_TRUE(mark);
    // `buttonRect` is in the tile's coordinates and the mark in the screen's, so the rectangle is
    // mapped before the two are compared.
    const QRect quizBox(tile->mapTo(screen, tile->buttonRect(u"Attempt quiz"_qs).topLeft()),
                        tile->buttonRect(u"Attempt quiz"_qs).size());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(mark->geometry().contains(quizBox));
    EXPECT_LT(mark->height(), tile->height() / 2) << "the mark goes round the button, not the row";
    // The fourth Tab finds no further button and leaves the tile.
    QTest::keyClick(tile, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(tile->hasFocus());
    // Coming back enters at the last button and not at the tile as a whole, the mirror image of
    // the way out.
    EXPECT_EQ(tile->focusedButton(), u"Attempt quiz"_qs);
    QTest::keyClick(tile, Qt::Key_Return);
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(openedQuiz(), u"12"_qs);
}

TEST_F(ContentTileTest, ALockedItemShowsTheLockAndThePurchaseMessageInsteadOfOpening) {
    // Not bought and not free, so the item is locked; the quiz is there to give a button that must
    // not open anything.
    auto* tile = show({{"free_flag", "0"}, {"quiz_title_id", "12"}}, false);
    EXPECT_TRUE(tile->locked());
    EXPECT_TRUE(tile->showsMark(u"lock"_qs));
    EXPECT_FALSE(tile->showsMark(u"play"_qs));
    const int depth = nav.depth();
    // Both ways in are tried, the button and the tile itself, and neither may change the depth.
    clickButton(tile, u"Attempt quiz"_qs);
    tile->tap();
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(nav.depth(), depth);
    EXPECT_TRUE(showsText(tile, u"Purchase the course to view this content"_qs));
}

TEST_F(ContentTileTest, PdfsSayWhenTheyOpenAndFoldersCountTheirContent) {
    // Stored before a tile is made: the folder below shows its counts only with the hide switch at
    // "0".
    storeContentConfiguration("0", "0");
    auto* pdf = show({{"material_type", "pdf"}, {"date_and_time", "1 Jan"}, {"strtotime", kHourAhead}});
    EXPECT_TRUE(pdf->shownTexts().contains(u"Accessible on : 1 Jan"_qs));
    // In red: the tile's text column shows red pixels where a released PDF's shows none.
    const auto redPixels = [](QWidget* tile) {
        // Paints the tile into an image and counts strongly red pixels. The left two fifths are
        // skipped, 152 of 380 pixels at normal scale, so that the picture area does not count as
        // text.
        const QImage picture = tile->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() * 2 / 5; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The comparison is a bool, which adds 1 for a red pixel and 0 otherwise.
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        return red;
    };
    EXPECT_GT(redPixels(pdf), 20);
    auto* released = show({{"material_type", "pdf"}, {"date_and_time", "1 Jan"}, {"strtotime", kHourAgo}});
    // Once released, the date line is gone altogether and the title is the only text left.
    EXPECT_EQ(released->shownTexts(), QStringList{u"Lecture 5"_qs});
    EXPECT_EQ(redPixels(released), 0);
    auto* folder = show(
        {{"material_type", "folder"}, {"videos_count", "3"}, {"tests_count", "1"}, {"files_count", "12"}});
    EXPECT_TRUE(folder->shownTexts().contains(u"3 Videos | 1 Test | 12 Files"_qs));
    // The same item and ids give "Attempted" on the sub folder's tile and not on the first
    // level's, so the difference lies in the tile type.
    auto* attempted = show<app::SubFolderContentTile>(
        {{"material_type", "subjective_test"}, {"test_title_id", "77"}}, true, {"77"});
    EXPECT_TRUE(attempted->shownTexts().contains(u"Attempted"_qs));
    auto* notOnFirstLevel =
        show({{"material_type", "subjective_test"}, {"test_title_id", "77"}}, true, {"77"});
    EXPECT_FALSE(notOnFirstLevel->shownTexts().contains(u"Attempted"_qs));
}

// A tile that scrolled out takes another item of its shape: it then shows and does what a tile
// made for that item would; an item of another shape is refused and the tile keeps its own.
TEST_F(ContentTileTest, ATileTakesAnotherItemOfItsShapeAndRefusesOthers) {
    const testing_support::ScreenStandIn<app::OpenQuizRoute> quizHelper;
    storeContentConfiguration("0", "0");
    // Two items that share a shape and differ in what they show; the tile starts with `first` and
    // is then bound to `second`.
    struct Case {
        const char* name;
        Json first;
        Json second;
    };
    const Case cases[] = {
        {"videos",
         {{"quiz_title_id", "12"}, {"duration", "10:00"}, {"max_time_allowed", "30 min"}},
         {{"id", "6"},
          {"Title", "Lecture 6"},
          {"quiz_title_id", "13"},
          {"duration", "25:00"},
          {"max_time_allowed", "45 min"}}},
        {"premieres",
         {{"date_and_time", "20 Dec, 10 AM"}, {"strtotime", kHourAhead}},
         {{"Title", "Lecture 8"}, {"date_and_time", "21 Dec, 9 AM"}, {"strtotime", kHourAhead}}},
        {"folders",
         {{"material_type", "folder"}, {"videos_count", "3"}, {"files_count", "12"}},
         {{"material_type", "folder"}, {"Title", "Unit 2"}, {"videos_count", "1"}, {"tests_count", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* reused = show(c.first);
        // A tile made for the second item serves as the measure for the rebound one, so no
        // expected texts have to be spelled out.
        const auto* fresh = show(c.second);
        const auto course31 = course("31", true);
        // Makes sure the pair really shares a shape; otherwise a refused bind would be right and
        // the case would test nothing.
        ASSERT_EQ(app::ContentTile::shapeOf(item(c.first), course31, {}, false),
                  app::ContentTile::shapeOf(item(c.second), course31, {}, false));
        ASSERT_TRUE(reused->bind(item(c.second), {}));
        EXPECT_EQ(reused->shownTexts(), fresh->shownTexts());
        for (const char* mark : {"play", "watched", "lock"})
            EXPECT_EQ(reused->showsMark(QString::fromLatin1(mark)),
                      fresh->showsMark(QString::fromLatin1(mark)))
                << mark;
    }
    // The rebound video's quiz button opens the new item's quiz.
    auto* video = show(cases[0].first);
    ASSERT_TRUE(video->bind(item(cases[0].second), {}));
    // The texts alone would not show a handler still holding the old item: the click must open
    // quiz 13, not 12.
    clickButton(video, u"Attempt quiz"_qs);
    testing_support::spin(std::chrono::milliseconds(30));
    auto* quiz = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(quiz && quiz->route<app::OpenQuizRoute>());
    EXPECT_EQ(quiz->route<app::OpenQuizRoute>()->quizId, u"13"_qs);
    EXPECT_EQ(quiz->route<app::OpenQuizRoute>()->title, u"Lecture 6"_qs);

    // Another shape: a PDF, a video without its quiz, a watched video.
    auto* kept = show(cases[0].first);
    const QStringList before = kept->shownTexts();
    // Each refusal differs from the tile in one respect that changes the shape: the material type,
    // the quiz button, or the watched mark. The last is the very same item, now with its id "5"
    // among the completed ones.
    EXPECT_FALSE(kept->bind(item({{"material_type", "pdf"}}), {}));
    EXPECT_FALSE(kept->bind(item({{"duration", "10:00"}, {"max_time_allowed", "30 min"}}), {}));
    EXPECT_FALSE(kept->bind(item(cases[0].first), {"5"}));
    // A refused bind must leave the tile as it was, with nothing half taken over.
    EXPECT_EQ(kept->shownTexts(), before);
}

}  // namespace
}  // namespace course_test
