/*
 * Turns a course into a tabbed page and opens it. The tab list is computed from the course, the
 * stored configuration and the flavor's title for the video tab, and korvelTabPage() then maps
 * each tab's kind to a widget. Some tabs are built directly, others through their route. All tab
 * widgets are made while the page is being put together, so those that load in their constructor
 * start at once, not when their tab is first selected.
 */
#include "app/screens/classic_course/korvel_course_helper.h"

#include "app/blocs/purchased_course/korvel_course_tabs.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_live_upcoming.h"
#include "app/screens/classic_course/course_subjects.h"
#include "app/screens/classic_course/course_test_series.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/chat_routes.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/tab_layout.h"

namespace app {
namespace {

QWidget* korvelTabPage(const KorvelTab& tab, const AllCourseData& course) {
    // The pages work with the course id of the tab, not with one read from the course.
    const QString id = QString::fromStdString(tab.courseId);
    const bool bought = AllCourseData::isOn(course.isPaid);
    switch (tab.kind) {
        case KorvelTabKind::recorded:
            return new CourseSubjects(id, bought, course);
        case KorvelTabKind::vod:
            // Passes true whatever isPaid says, so the topics opened from this tab are treated as
            // purchased. The recorded tab passes the real value.
            return new CourseSubjects(id, true, course);
        case KorvelTabKind::live:
            return new CourseLiveUpcoming({id, false, std::nullopt, course});
        case KorvelTabKind::tests:
            // No app bar here, because the tabbed page around it already shows a header.
            return new CourseTestSeries(id, false, false);
        case KorvelTabKind::doubtBuddy:
            return screenFor(DedizEzoveRoute{});
        case KorvelTabKind::feed:
            return screenFor(FeedRoute{.courseId = id, .showScaffold = false});
        case KorvelTabKind::telegram:
            return screenFor(TelegramRoute{
                .courseId = id, .type = AllCourseData::isOn(course.folderWiseCourse) ? u"10"_qs : u"1"_qs});
        // Both kinds open the same screen, and only the myDoubts flag tells them apart.
        case KorvelTabKind::allDoubts:
        case KorvelTabKind::myDoubts:
            return screenFor(DiscussionRoute{.title = QString::fromStdString(tab.title),
                                             .myDoubts = tab.kind == KorvelTabKind::myDoubts,
                                             .courseId = id});
        case KorvelTabKind::groups:
            return screenFor(GroupChatRoomsRoute{.courseId = id, .isFolderWiseCourse = false});
    }
    // Reached only for a kind outside the cases above. An empty page keeps the tab usable where a
    // null pointer would not.
    return new QWidget;
}

}  // namespace

QWidget* KorvelCourseHelper::coursePage(const AllCourseData& course) {
    // Held in a local so that the raw pointer from get() stays valid while the tabs are computed.
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    TabLayout::Params params;
    params.showHeader = true;
    params.buttonTabs = true;
    // A course without a name gets an empty title.
    params.title = QString::fromStdString(AllCourseData::textOf(course.courseName).value_or(std::string()));
    for (const KorvelTab& tab :
         korvelCourseTabs(course, config.get(), FlavorConfig::instance().vodTitle.toStdString()))
        params.tabs.emplace_back(QString::fromStdString(tab.title), korvelTabPage(tab, course));
    auto* page = new TabLayout(std::move(params));
    page->setObjectName(u"KorvelCourseView"_qs);
    return page;
}

void KorvelCourseHelper::viewCourse(QWidget* context, const AllCourseData& course) {
    // The course is copied into the builder, so it does not depend on the caller's reference still
    // being valid when the page is made.
    moveTo(
        context, [course] { return coursePage(course); }, u"KorvelCourseView"_qs);
}

}  // namespace app
