#pragma once

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/blocs/profile/update_profile_bloc.h"
#include "app/blocs/course/course_demo_bloc.h"
#include "app/blocs/course/folder_course_content_bloc.h"
#include "app/screens/catalogue/folder_courses_page.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/ui/lazy_list_view.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/support/home_fixture.h"

namespace catalogue_test {

using Json = nlohmann::ordered_json;

// The signed-in app of the home tests with the sandbox's catalogue (a three-level folder tree:
// the top holds folders 10 and 11 and courses 31 and 32; folder 10 holds folder 20 and course
// 33; folder 20 holds course 34) and the catalogue's state machines at the root. A plain first
// route stays under the screens a test opens, so that closing one shows.
class CatalogueTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        providers.provideValue<app::NetworkHelper>(
            std::shared_ptr<app::NetworkHelper>(&network, [](auto*) {}));
        providers.provide<app::FolderLevelCoursesBloc>(
            [this] { return std::make_shared<app::FolderLevelCoursesBloc>(network); });
        providers.provide<app::SubFolderCoursesBloc>(
            [this] { return std::make_shared<app::SubFolderCoursesBloc>(network); });
        // The identity-document screen, which the gate of a paid course opens.
        providers.provide<app::UpdateProfileBloc>([this] {
            return std::make_shared<app::UpdateProfileBloc>(network, [](const QString&) { return true; });
        });
        // The course page that a course opens to reads these.
        providers.provide<app::FolderCourseContentBloc>(
            [this] { return std::make_shared<app::FolderCourseContentBloc>(network); });
        providers.provide<app::CourseDemoBloc>(
            [this] { return std::make_shared<app::CourseDemoBloc>(network); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"Below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
    }

    // The screens go first and the work they started ends while the API helper and the sandbox
    // still live: a handler queued by a page shown last would otherwise run after them.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(std::chrono::milliseconds(20));
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::seconds(5));
        HomeTest::TearDown();
    }

    void open(QWidget* screen, const QString& name) {
        (void)nav.push(screen, name);
        testing_support::spin(std::chrono::milliseconds(10));
    }

    template <typename T = app::FolderLevelCoursesScreen>
    T* top() const {
        return qobject_cast<T*>(nav.topRoute());
    }

    // The sandbox's top folder level: two folders and four courses to buy.
    static constexpr int kTopLevelRows = 6;

    // Waits until the top folder list shows a list of `rows` rows.
    app::FolderLevelCoursesScreen* waitForLevel(int rows) {
        app::FolderLevelCoursesScreen* screen = nullptr;
        const bool shown = testing_support::waitUntil([&] {
            screen = top();
            auto* list = screen ? qobject_cast<app::LazyListView*>(screen->listView()) : nullptr;
            return list && list->isVisible() && list->itemCount() == rows;
        });
        EXPECT_TRUE(shown) << "no level of " << rows << " rows on top";
        return shown ? screen : nullptr;
    }

    static app::FolderLevelCourseTile* tile(const app::FolderCoursesPage* page, int row) {
        auto* list = qobject_cast<app::LazyListView*>(page->listView());
        return list ? qobject_cast<app::FolderLevelCourseTile*>(list->rowWidget(row)) : nullptr;
    }

    static void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Requests to `path`, with `key` = `value` when a key is given.
    std::size_t sent(const std::string& path, const std::string& key = {},
                     const std::string& value = {}) const {
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/" + path && (key.empty() || request.param(key) == value)) ++count;
        return count;
    }
};

}  // namespace catalogue_test
