/*
 * Builds the ordered tab list of one course. The course's switches and the configuration are read
 * first, then a small local helper appends each fixed tab whose condition holds, and the extra
 * courses of a comma-separated field come last. A course that is not bought can get only the
 * recorded, live and tests tabs. Fixed tabs carry the course's own id, while each extra tab
 * carries the id from its entry.
 */
#include "app/blocs/purchased_course/korvel_course_tabs.h"

#include <QString>

#include "app/config/configuration_model.h"
#include "app/models/json_read.h"

namespace app {
namespace {

bool korvelFlag(const AllCourseData::Value& value) { return json::textFormIsOne(value ? &*value : nullptr); }

std::string korvelText(const AllCourseData::Value& value) {
    return value ? json::textForm(*value) : std::string();
}

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// A folder-course title replaces its default when present and not blank.
std::string folderTitle(const std::optional<std::string>& server, const char* fallback) {
    // Trimming only decides whether the title is blank. A title of two spaces gives the fallback,
    // while " Feed " is returned with its spaces.
    return server && !trimmed(*server).empty() ? *server : std::string(fallback);
}

}  // namespace

std::vector<KorvelTab> korvelCourseTabs(const AllCourseData& course, const ConfigurationModel* config,
                                        const std::string& vodTitle) {
    const bool bought = korvelFlag(course.isPaid);
    const bool doubtBuddy = config && config->paidCourse.PC_DOUBT_BUDDY == "1";
    const bool controlled = korvelFlag(course.enableTabsControl);
    // With tab control off, the course's flag is ignored and the second argument decides: true for
    // recorded, live and tests, false for feed, telegram, both doubts tabs and groups. Those five
    // therefore need tab control on as well as a bought course.
    const auto wanted = [&](const AllCourseData::Value& flag, bool uncontrolled) {
        return controlled ? korvelFlag(flag) : uncontrolled;
    };
    const std::string id = korvelText(course.id);
    // A named local, because the reference below may be bound to it for the rest of the function.
    const FolderCourseRemoteConfig noTitles{};
    const FolderCourseRemoteConfig& titles = config ? config->folderCourse : noTitles;

    std::vector<KorvelTab> tabs;
    const auto add = [&](bool shown, KorvelTabKind kind, std::string title) {
        if (shown) tabs.push_back({kind, std::move(title), id});
    };
    add(wanted(course.showContentTab, true), KorvelTabKind::recorded, "Recorded");
    add(wanted(course.showLiveUpcomingTab, true), KorvelTabKind::live, "Live");
    add(wanted(course.showTestTab, true), KorvelTabKind::tests, "Tests");
    // The doubt-buddy title stands whenever the key is there, even empty.
    add(bought && doubtBuddy, KorvelTabKind::doubtBuddy,
        config && config->paidCourse.PC_DOUBT_BUDDY_TITLE ? *config->paidCourse.PC_DOUBT_BUDDY_TITLE
                                                          : "DedizEzove");
    add(bought && wanted(course.showFeedTab, false), KorvelTabKind::feed,
        folderTitle(titles.FC_FEED_TITLE, "Feed"));
    add(bought && wanted(course.showTelegramTab, false), KorvelTabKind::telegram,
        folderTitle(titles.FC_TELEGRAM_TITLE, "Telegram"));
    add(bought && wanted(course.showAllDoubtsTab, false), KorvelTabKind::allDoubts,
        folderTitle(titles.FC_ALL_DOUBTS_TITLE, "All Doubts"));
    add(bought && wanted(course.showMyDoubtsTab, false), KorvelTabKind::myDoubts,
        folderTitle(titles.FC_MY_DOUBTS_TITLE, "My Doubts"));
    add(bought && wanted(course.isGroupchatEnabled, false), KorvelTabKind::groups,
        folderTitle(titles.FC_GROUPS_TITLE, "Groups"));

    // Each extra course keeps its 1-based place in the list, blanks counted; ids are trimmed.
    const QStringList entries = QString::fromStdString(korvelText(course.vodCourses)).split(u',');
    if (!bought) return tabs;
    // For "12, ,15" the tabs are numbered 1 (id "12") and 3 (id "15"). An empty field splits into
    // one blank entry and adds no tab.
    for (int i = 0; i < entries.size(); ++i) {
        const QString entry = entries[i].trimmed();
        if (!entry.isEmpty())
            tabs.push_back({KorvelTabKind::vod, vodTitle + " " + std::to_string(i + 1), entry.toStdString()});
    }
    return tabs;
}

}  // namespace app
