#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "app/config/configuration_model.h"
#include "app/models/all_course_data.h"
#include "app/screens/course/content_folder_page.h"
#include "app/ui/lazy_list_view.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/catalogue/catalogue_fixture.h"

namespace course_test {

using Json = nlohmann::ordered_json;

// The catalogue's signed-in app with the sandbox's course content: course 31 (first level:
// folder 701, video 702, PDF 703, test 704; folder 701 holds PDF 711 and video 712), course 36
// (a root of 40 mixed items, 20 a page, and a search that finds three), course 32 (no content).
class CourseScreensTest : public catalogue_test::CatalogueTest {
protected:
    // Requests still on their way (a tab's first page, a back lookup) end before the fixture's
    // API operations go.
    void TearDown() override {
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::milliseconds(3000));
        CatalogueTest::TearDown();
    }

    static app::AllCourseData course(const char* id, bool paid = true, Json extra = Json::object()) {
        Json json{{"id", id},
                  {"type", "COURSE"},
                  {"course_name", "Course " + std::string(id)},
                  {"is_paid", paid ? "1" : "0"}};
        for (const auto& [key, value] : extra.items()) json[key] = value;
        return app::AllCourseData::fromJson(json);
    }

    // A stored configuration with content search, folder counts and links outside as given.
    static void storeContentConfiguration(const char* search, const char* hideCount = "0",
                                          std::optional<std::string> linkExternal = std::nullopt) {
        app::ConfigurationModel config;
        config.course.CONTENT_SEARCH_IN_FOLDER_COURSES = search;
        config.course.HIDE_COUNT_IN_FOLDER_COURSES = hideCount;
        config.course.COURSE_CONTENT_LINK_EXTERNAL = std::move(linkExternal);
        app::LocalRepo::setConfiguration(config);
        app::FlavorConfig::instance().remoteAppConfig = nullptr;
    }

    // Waits until `page` lists `rows` rows.
    static bool waitForRows(const app::ContentFolderPage* page, int rows) {
        return testing_support::waitUntil([&] {
            return page->list() && page->currentView() == page->list() && page->list()->itemCount() == rows;
        });
    }

    // Scrolls `page`'s list to its end, as the student does.
    static void scrollToEnd(const app::ContentFolderPage* page) {
        QScrollBar* bar = page->list()->scrollBar();
        bar->setValue(bar->maximum());
    }

    // Whether a label under `root` shows `text` (snack bars and dialogs included, from the window).
    static bool showsText(const QWidget* root, const QString& text) {
        for (const QLabel* label : root->window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text)) return true;
        return false;
    }

    std::size_t contentPagesAsked(const std::string& parentId, const std::string& start) const {
        std::size_t count = 0;
        for (const auto& r : server.requests())
            if (r.path == "/get/folder_contentsv3" && r.param("parent_id") == parentId &&
                r.param("start") == start)
                ++count;
        return count;
    }
};

}  // namespace course_test
