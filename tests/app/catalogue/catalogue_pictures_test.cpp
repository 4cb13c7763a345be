/*
 * Renders the catalogue's screens at a phone and a tablet size and saves each as a picture, after
 * checking that the screen has reached the state the picture is named for. Every round resizes the
 * navigator, opens a screen, waits for its content, grabs the window and pops the screen, so that
 * the next one starts on the plain bottom route. The data come from the sandbox fixtures, except
 * for the course-by-id replies, which a handler makes up from the requested id.
 */
#include <QDir>
#include <QLabel>
#include <QStackedWidget>

#include "app/screens/catalogue/category_wise_folder_courses_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/ui/tab_layout.h"
#include "tests/app/catalogue/catalogue_fixture.h"

namespace catalogue_test {
namespace {

// `name` becomes the last part of the picture's file name, so it has to differ between sizes or
// one picture would overwrite the other.
struct Size {
    const char* name;
    int width;
    int height;
};
constexpr Size kSizes[] = {{"phone", 390, 844}, {"tablet", 1024, 768}};

// Pictures of the catalogue's screens at phone and tablet sizes, for a person to look at; the
// checks are on what the pictures must show.
class CataloguePicturesTest : public CatalogueTest {
protected:
    void save(const Size& size, const QString& name) {
        // Lets layout and painting settle. This wait also bounds how long a loading state must
        // last to be caught, see the slow reply below.
        testing_support::spin(std::chrono::milliseconds(150));
        const QString path = QDir(testing_support::artefactDir(u"catalogue"_qs))
                                 .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
        EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
    }
};

TEST_F(CataloguePicturesTest, FolderLevelTilesShowPricesDiscountsBadgesAndOwnership) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        nav.resize(size.width, size.height);
        app::FolderLevelCoursesScreen::Params params;
        params.title = u"Folder Level Courses"_qs;
        open(new app::FolderLevelCoursesScreen(params), u"FolderLevelCoursesScreen"_qs);
        auto* level = waitForLevel(kTopLevelRows);
        ASSERT_TRUE(level);
        // Folder 10 has the "new" badge; course 31 sells at 499 for 999; course 32 is owned.
        EXPECT_TRUE(tile(level, 0)->newBadge());
        // Row 2 is course 31, as the two folders come first.
        auto* sold = tile(level, 2);
        ASSERT_TRUE(sold && sold->priceLabel() && sold->mrpLabel() && sold->discountChip());
        EXPECT_EQ(sold->priceLabel()->text(), u"₹499"_qs);
        EXPECT_EQ(sold->mrpLabel()->text(), u"₹999"_qs);
        EXPECT_TRUE(sold->mrpLabel()->font().strikeOut());
        // The saving is (999 - 499) / 999, about 50.05 percent, shown as a whole number.
        EXPECT_EQ(sold->discountChip()->text(), u"50% Off"_qs);
        // An owned course shows no price label.
        EXPECT_FALSE(tile(level, 3)->priceLabel());
        save(size, u"folder_level"_qs);
        nav.pop();
    }
}

TEST_F(CataloguePicturesTest, CategoryTabsAndCourseByIdStates) {
    // One handler serves all three pictures: id "500" fails, "slow" answers late, and any other
    // id, such as "404", gets an empty list at once.
    server.addRoute("GET", "get/coursenew_by_idv2",
                    [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
                        if (request.param("id") == "500")
                            return sandbox::SandboxResponse::envelope(500, "down", nullptr);
                        auto slow = sandbox::SandboxResponse::json(
                            Json{{"message", ""}, {"status", 200}, {"data", Json::array()}});
                        // Three seconds is far longer than the 150 ms spun in `save`, so the
                        // loading view is still up when the picture is taken.
                        if (request.param("id") == "slow") slow.delay = std::chrono::milliseconds(3000);
                        return slow;
                    });
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        nav.resize(size.width, size.height);
        open(new app::CategoryWiseFolderCoursesScreen(u"Category Wise Courses"_qs), u"CategoryWise"_qs);
        auto* screen = top<app::CategoryWiseFolderCoursesScreen>();
        ASSERT_TRUE(testing_support::waitUntil([&] { return screen->tabs() != nullptr; }));
        auto* tabs = static_cast<app::TabLayout*>(screen->tabs());
        // Page 0 is the tab with all courses; its list exists only after its reply has arrived,
        // hence the wait.
        auto* all = qobject_cast<app::FolderCoursesPage*>(tabs->pages()->widget(0));
        ASSERT_TRUE(testing_support::waitUntil([&] { return all->listView() != nullptr; }));
        save(size, u"category_tabs"_qs);
        nav.pop();

        const std::pair<const char*, const char*> states[] = {
            {"slow", "course_by_id_loading"}, {"404", "course_by_id_no_data"}, {"500", "course_by_id_error"}};
        for (const auto& [id, name] : states) {
            auto* byId = new app::FolderCourseById(QString::fromLatin1(id));
            open(byId, u"FolderCourseById"_qs);
            // The slow screen is left out because waiting for a result would let its loading state
            // pass.
            if (std::string(id) != "slow") {
                ASSERT_TRUE(testing_support::waitUntil([&] {
                    const auto& state = byId->bloc().state();
                    return std::holds_alternative<app::FolderLevelCoursesNoData>(state) ||
                           std::holds_alternative<app::FolderLevelCoursesError>(state);
                }));
            }
            save(size, QString::fromLatin1(name));
            // The slow request may outlive its screen. The fixture's `TearDown` waits up to 5
            // seconds for detached tasks, more than the 3 seconds of this delay.
            nav.pop();
        }
    }
}

}  // namespace
}  // namespace catalogue_test
