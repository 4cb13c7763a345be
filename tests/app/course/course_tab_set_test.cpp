/*
 * Checks the list of tabs that courseTabSet builds for a course page. Every case turns JSON into
 * an AllCourseData, passes it on with the overview flag, an optional configuration and the review
 * flag, and compares the tab titles in order. A last block looks at the keys and course ids behind
 * the titles, which the table leaves out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/blocs/course/course_tab_set.h"
#include "app/config/configuration_model.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> tabTitles(const std::vector<app::CourseTab>& tabs) {
    std::vector<std::string> titles;
    for (const auto& tab : tabs) titles.push_back(tab.title);
    return titles;
}

// Which tabs a course page gets, for the course's own keys and the stored configuration.
TEST(CourseTabSet, TabsFollowTheCourseAndTheConfiguration) {
    app::ConfigurationModel testsForAll;
    testsForAll.course.TEST_TAB_IN_NOT_PURCHASED_FOLDER_COURSE = "1";
    // The blank feed title must fall back to "Feed", while the groups title is used as given.
    // VOD_TITLE replaces the stem "VOD" in front of the number.
    app::ConfigurationModel titled;
    titled.course.VOD_TITLE = "Batch";
    titled.folderCourse.FC_FEED_TITLE = "  ";
    titled.folderCourse.FC_GROUPS_TITLE = "Study rooms";

    struct Case {
        const char* name;
        Json course;
        bool hideOverview;
        const app::ConfigurationModel* config;
        bool reviewMode;
        std::vector<std::string> titles;
    };
    const Json bought{{"id", "31"}, {"course_name", "PO"}, {"is_paid", 1}, {"vod_courses", ""}};
    const Json notBought{{"id", "31"}, {"course_name", "PO"}, {"is_paid", "0"}};
    Json controlled = notBought;
    // With the tab control on, the purchase still counts besides the switches: this course is not
    // bought, so it gets Overview and Demo but no Feed, although the feed switch is on.
    controlled.update(Json{{"enable_tabs_control", "1"}, {"show_demo_tab", "1"}, {"show_feed_tab", "1"}});
    Json controlledBought = bought;
    // Bought under the same control, the course shows Content, Feed and the groups tab. The demo
    // switch has no effect, and Live and Tests, which have no switch here, are gone.
    controlledBought.update(Json{{"enable_tabs_control", 1},
                                 {"show_feed_tab", "1"},
                                 {"show_content_tab", "1"},
                                 {"is_groupchat_enabled", "1"},
                                 {"show_demo_tab", "1"}});
    Json combo = notBought;
    combo["is_combo"] = "1";
    Json vod = bought;
    // The blank middle piece gets no tab but still uses up its number, so 12 becomes "VOD 1" and
    // 34 becomes "VOD 3".
    vod["vod_courses"] = "12, ,34 ";
    const Case cases[] = {
        {"bought, no control", bought, false, nullptr, false, {"Live", "Content", "Tests"}},
        {"not bought", notBought, false, nullptr, false, {"Overview", "Live", "Content"}},
        {"not bought, tests for all",
         notBought,
         false,
         &testsForAll,
         false,
         {"Overview", "Live", "Content", "Tests"}},
        {"control: demo and feed", controlled, false, nullptr, false, {"Overview", "Demo"}},
        {"control, bought: blank and set titles",
         controlledBought,
         false,
         &titled,
         false,
         {"Content", "Feed", "Study rooms"}},
        {"combo", combo, false, nullptr, false, {"Overview", "Live", "Courses"}},
        {"combo in review mode", combo, false, nullptr, true, {"Overview", "Live"}},
        {"opened from a combo", notBought, true, nullptr, false, {"Live", "Content"}},
        {"further courses, default stem",
         vod,
         false,
         nullptr,
         false,
         {"Live", "Content", "Tests", "VOD 1", "VOD 3"}},
        {"further courses", vod, false, &titled, false, {"Live", "Content", "Tests", "Batch 1", "Batch 3"}},
    };
    for (const Case& c : cases) {
        const auto course = app::AllCourseData::fromJson(c.course);
        EXPECT_EQ(tabTitles(app::courseTabSet(course, c.hideOverview, c.config, c.reviewMode)), c.titles)
            << c.name;
    }

    const auto tabs = app::courseTabSet(app::AllCourseData::fromJson(vod), false, nullptr, false);
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_EQ(tabs[1].key, "content-31");
    EXPECT_EQ(tabs[4].courseId, "34");  // trimmed
    EXPECT_EQ(tabs[4].key, "vod-34");
}

}  // namespace
