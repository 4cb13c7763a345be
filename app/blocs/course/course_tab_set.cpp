/*
 * Builds the list of tabs for one course page. Flags on the course choose the tabs, except that
 * while its tab control is off fixed defaults stand in for most of them; whether the course is
 * paid, whether it is a combo and the review mode then narrow the choice. Titles are fixed words
 * or come from the configuration when it holds a usable one. A paid course also gets one tab for
 * each further course it names, and the result is sorted by position.
 */
#include "app/blocs/course/course_tab_set.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/config/configuration_model.h"
#include "app/models/json_read.h"

namespace app {
namespace {

bool courseFlagOn(const AllCourseData::Value& value) {
    return json::textFormIsOne(value ? &*value : nullptr);
}

std::string courseText(const AllCourseData::Value& value) {
    return value ? json::textForm(*value) : std::string();
}

// Searches for a non-space from both ends; the cast to unsigned char keeps std::isspace defined
// for bytes above 127. For a blank text the forward search stops at the end and the backward one
// at the beginning, so first < last is false and the result is empty.
std::string trimmedText(std::string_view text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), notSpace);
    auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// A server title counts when it is there and not blank.
std::string titleOr(const std::optional<std::string>& server, const char* fallback) {
    // Trimming only decides whether the title is blank; a title that counts is returned with its
    // own spaces.
    return server && !trimmedText(*server).empty() ? *server : std::string(fallback);
}

}  // namespace

std::vector<CourseTab> courseTabSet(const AllCourseData& course, bool hideOverview,
                                    const ConfigurationModel* config, bool reviewMode) {
    const bool paid = courseFlagOn(course.isPaid);
    const bool controlled = courseFlagOn(course.enableTabsControl);
    // With tab control on, the course's own flag decides; with it off, the flag is ignored and the
    // default passed here holds. A course without control therefore starts from live, content and
    // tests, and the other tabs chosen this way stay off.
    const auto wanted = [&](const AllCourseData::Value& flag, bool uncontrolled) {
        return controlled ? courseFlagOn(flag) : uncontrolled;
    };
    const bool live = wanted(course.showLiveUpcomingTab, true);
    const bool content = wanted(course.showContentTab, true);
    const bool tests = wanted(course.showTestTab, true);
    const bool demo = wanted(course.showDemoTab, false);
    const bool feed = wanted(course.showFeedTab, false);
    const bool telegram = wanted(course.showTelegramTab, false);
    const bool allDoubts = wanted(course.showAllDoubtsTab, false);
    const bool myDoubts = wanted(course.showMyDoubtsTab, false);
    const bool groups = wanted(course.isGroupchatEnabled, false);
    const bool combo = courseFlagOn(course.isCombo);
    const std::string id = courseText(course.id);

    const FolderCourseRemoteConfig noFolderTitles{};
    // Both branches are const objects of one type, so the reference binds without a copy; the
    // empty titles must be a named local to live as long as the reference.
    const FolderCourseRemoteConfig& titles = config ? config->folderCourse : noFolderTitles;
    const bool testsForAll = config && config->course.TEST_TAB_IN_NOT_PURCHASED_FOLDER_COURSE == "1";

    std::vector<CourseTab> tabs;
    const auto add = [&](bool shown, CourseTabKind kind, int position, std::string title,
                         std::string key = {}) {
        // The tab carries the page's own course id. The tabs for further courses need another id,
        // so they are pushed directly below.
        if (shown) tabs.push_back({kind, position, std::move(title), id, std::move(key)});
    };
    add(!paid && !hideOverview, CourseTabKind::overview, 0, "Overview");
    add(demo && !paid, CourseTabKind::demo, 1, "Demo");
    add(live, CourseTabKind::live, 2, "Live");
    // Content and Courses exclude each other through the combo flag. A combo course in review mode
    // gets neither.
    add(content && !combo, CourseTabKind::content, 3, "Content", "content-" + id);
    add(content && combo && !reviewMode, CourseTabKind::courses, 4, "Courses");
    add(tests && (paid || testsForAll), CourseTabKind::tests, 5, "Tests");
    add(paid && feed, CourseTabKind::feed, 6, titleOr(titles.FC_FEED_TITLE, "Feed"));
    add(paid && telegram, CourseTabKind::telegram, 7, titleOr(titles.FC_TELEGRAM_TITLE, "Telegram"));
    add(paid && allDoubts, CourseTabKind::allDoubts, 8, titleOr(titles.FC_ALL_DOUBTS_TITLE, "All Doubts"));
    add(paid && myDoubts, CourseTabKind::myDoubts, 9, titleOr(titles.FC_MY_DOUBTS_TITLE, "My Doubts"));
    add(paid && groups, CourseTabKind::groups, 10, titleOr(titles.FC_GROUPS_TITLE, "Groups"));

    // Each further course keeps its 1-based place in the list, blanks counted; ids are trimmed.
    const std::string vodCourses = courseText(course.vodCourses);
    if (paid && !trimmedText(vodCourses).empty()) {
        const std::string stem = config && config->course.VOD_TITLE ? *config->course.VOD_TITLE : "VOD";
        std::size_t begin = 0;
        // For "12, ,15" with the stem "VOD" this gives "VOD 1" for course 12 and "VOD 3" for
        // course 15: the blank entry adds no tab but still advances the number.
        for (int place = 1;; ++place) {
            const std::size_t comma = vodCourses.find(',', begin);
            const std::string entry =
                trimmedText(std::string_view(vodCourses)
                                .substr(begin, comma == std::string::npos ? comma : comma - begin));
            if (!entry.empty())
                tabs.push_back({CourseTabKind::vodContent, 11, stem + " " + std::to_string(place), entry,
                                "vod-" + entry});
            if (comma == std::string::npos) break;
            // After a trailing comma begin equals the text's length, which substr accepts, so the
            // last entry is merely empty.
            begin = comma + 1;
        }
    }
    // The further courses share position 11; a stable sort keeps them in the order the course
    // names them.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const CourseTab& a, const CourseTab& b) { return a.position < b.position; });
    return tabs;
}

}  // namespace app
