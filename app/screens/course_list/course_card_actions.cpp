/*
 * Carries out what the buttons of a course card do: plain navigation for the app's own courses,
 * and a guarded detour for courses of a linked institute. The detour runs through openLinked(),
 * which switches the network's base URL, runs an opener passed in by the caller and then decides
 * whether the switch lasts. That base URL is shared state, so each path here that switches it must
 * either hand it to LinkedScopeGuard or restore it. The openers are functions returning tasks,
 * which lets direct navigation and awaited folder opening share one path.
 */
#include "app/screens/course_list/course_card_actions.h"

#include <QPointer>
#include <QWidget>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/blocs/course_list/course_list_steps.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/models/my_course_data.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/course_list/linked_scope_guard.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/error_reporter.h"
#include "platform/ui/navigator.h"
#include "app/screens/routes/course_purchase_routes.h"

namespace app {
namespace {

QString textOrEmpty(const AllCourseData::Value& value) {
    return QString::fromStdString(AllCourseData::textOf(value).value_or(std::string()));
}

// The Korvel course of a linked institute: its recorded subjects and its live classes.
QWidget* linkedKorvelPage(const AllCourseData& course) {
    const QString id = textOrEmpty(course.id);
    // Only the text "1" counts as bought; an absent flag gives empty text and so false.
    const bool bought = textOrEmpty(course.isPaid) == u"1"_qs;
    TabLayout::Params params;
    params.showHeader = true;
    params.buttonTabs = true;
    params.title = textOrEmpty(course.courseName);
    params.tabs.emplace_back(u"Recorded"_qs, screenFor(CourseSubjectsRoute{
                                                 .courseId = id, .isPurchased = bought, .course = course}));
    params.tabs.emplace_back(u"Live"_qs, screenFor(CourseLiveUpcomingRoute{
                                             .courseId = id, .isFolderWiseCourse = false, .course = course}));
    auto* page = new TabLayout(std::move(params));
    page->setObjectName(u"LinkedCourseTabs"_qs);
    return page;
}

// A finished task for openers that navigate directly and have nothing to wait for, so they fit the
// opener type.
QCoro::Task<> settled() { co_return; }

// The builder and name are taken by value, so the coroutine's frame owns them.
QCoro::Task<> pushPage(QWidget* context, std::function<QWidget*()> build, QString name) {
    moveTo(context, build, name);
    co_return;
}

}  // namespace

// An absent id and an empty one both mean the course is not linked.
bool CourseCardActions::isLinked(const std::optional<std::string>& linkedCourseId) {
    return linkedCourseId && !linkedCourseId->empty();
}

// Folder-wise courses open through the folder helper, all others in the course view. The base URL
// is left as it is, so this suits courses of the institute currently in use.
void CourseCardActions::openBoughtCourse(QWidget* context, const AllCourseData& course) {
    if (AllCourseData::isOn(course.folderWiseCourse)) {
        FolderCourseHelper::open(context, course, u"-1"_qs, false, false);
        return;
    }
    viewCourse(context, course);
}

void CourseCardActions::openDetails(QWidget* context, const AllCourseData& course) {
    navigate(context, CourseDetailsRoute{.course = course});
}

void CourseCardActions::openDetailsById(QWidget* context, const QString& id) {
    navigate(context, CourseDetailsRoute{.id = id});
}

void CourseCardActions::viewCourse(QWidget* context, const AllCourseData& course) {
    navigate(context, KorvelViewCourseRoute{course});
}

void CourseCardActions::startPurchase(QWidget* context, const AllCourseData& course, bool isLinkedCourse) {
    navigate(context, CoursePurchaseRoute{.course = course, .isLinkedCourse = isLinkedCourse});
}

void CourseCardActions::buyCourseForFree(QWidget* context, const AllCourseData& course) {
    navigate(context, FreeCoursePurchaseRoute{.course = course});
}

// The purchase starts on the app's own base URL, with the flag telling the route that the course
// is linked. This differs from linkedBuyForFree(), which stays on the linked institute.
void CourseCardActions::linkedBuyNow(QWidget* context, const AllCourseData& course) {
    CourseListSteps::restoreBaseUrl();
    startPurchase(context, course, true);
}

// Switches to the linked institute, runs `open` and keeps the switch only if a new page came up.
// The strings and the opener are taken by value because they must outlive the suspensions.
QCoro::Task<> CourseCardActions::openLinked(QWidget* context, QString apiUrl, QString linkedCourseId,
                                            bool isEncrypted, std::function<QCoro::Task<>(QWidget*)> open) {
    // The card can be destroyed while the switch is awaited, so the raw `context` is not used
    // after that point.
    QPointer<QWidget> from = context;
    NetworkHelper& network = CatalogueSteps::network(context);
    QString failure;
    try {
        co_await CourseListSteps::switchToLinkedCourse(network, std::move(apiUrl), std::move(linkedCourseId),
                                                       isEncrypted);
    } catch (...) {
        // The text is taken inside the handler, where the exception is still current; the message
        // is shown afterwards, if the widget is still there.
        failure = platform::currentExceptionText();
    }
    if (!failure.isEmpty()) {
        if (from) UIHelper::showMessage(from, failure);
        co_return;
    }
    // The switch succeeded but there is no widget left to open from, so it is undone at once.
    if (!from) {
        CourseListSteps::restoreBaseUrl();
        co_return;
    }
    QPointer<platform::Navigator> navigator = platform::Navigator::of(from);
    // Remembered before opening, since comparing the top route is how the code learns whether
    // `open` really showed something.
    QPointer<QWidget> before = navigator ? navigator->topRoute() : nullptr;
    co_await open(from);
    QWidget* after = navigator ? navigator->topRoute() : nullptr;
    // If a details page was pushed, the top route differs and the guard takes over the visit, so
    // the base URL stays switched. If the opener declined, the top route is still `before` and the
    // code below restores the URL.
    if (navigator && after && after != before) {
        LinkedScopeGuard::holdVisit(navigator, before);
        co_return;
    }
    // Nothing opened: no linked page needs the other institute.
    CourseListSteps::restoreBaseUrl();
}

// The course is taken by value, since the caller's copy may be gone before the awaited switch
// ends.
QCoro::Task<> CourseCardActions::_viewCourse(QWidget* context, AllCourseData course) {
    const bool folderWise = AllCourseData::isOn(course.folderWiseCourse);
    // A folder-wise item that is not a course opens nothing, so it switches nothing either.
    if (folderWise && !course.isCourse()) co_return;
    std::function<QCoro::Task<>(QWidget*)> open;
    if (folderWise) {
        // Through the catalogue's one way in, with its identity-document gate.
        open = [course](QWidget* from) {
            return FolderCourseHelper::openCourse(from, course, u"-1"_qs, false, false);
        };
    } else {
        // The course is copied into the opener and again into the page builder, so neither depends
        // on this function's parameter.
        open = [course](QWidget* from) {
            return pushPage(
                from, [course] { return linkedKorvelPage(course); }, u"LinkedCourseTabs"_qs);
        };
    }
    co_await openLinked(context, QString::fromStdString(course.apiUrl.value_or(std::string())),
                        textOrEmpty(course.linkedCourseId), false, std::move(open));
}

// The details route is marked as coming from a linked card, and it is opened only after the
// switch, so the page starts out on the linked institute.
QCoro::Task<> CourseCardActions::linkedDetails(QWidget* context, AllCourseData course) {
    std::function<QCoro::Task<>(QWidget*)> open = [course](QWidget* from) {
        navigate(from, CourseDetailsRoute{.course = course, .fromLinkedCard = true});
        return settled();
    };
    co_await openLinked(context, QString::fromStdString(course.apiUrl.value_or(std::string())),
                        textOrEmpty(course.linkedCourseId), false, std::move(open));
}

QCoro::Task<> CourseCardActions::linkedBuyForFree(QWidget* context, AllCourseData course) {
    // The free purchase runs on the linked institute for as long as its pages are open.
    std::function<QCoro::Task<>(QWidget*)> open = [course](QWidget* from) {
        // Navigation happens within this call, so the new route is already on top when
        // openLinked() compares.
        buyCourseForFree(from, course);
        return settled();
    };
    co_await openLinked(context, QString::fromStdString(course.apiUrl.value_or(std::string())),
                        textOrEmpty(course.linkedCourseId), false, std::move(open));
}

QCoro::Task<> CourseCardActions::openMyCourse(QWidget* context, MyCourseData bought) {
    // The openers work on catalogue data, so the purchase is converted once; the linked id and API
    // address are still read from the purchase record itself.
    AllCourseData course = AllCourseData::fromMyCourseData(bought);
    const std::optional<std::string> linkedId = AllCourseData::textOf(bought.linkedCourseId);
    // The lambda returns a task without being a coroutine itself. `open` stays in the frame of the
    // coroutine awaiting it, which keeps the captured course alive until that task ends.
    std::function<QCoro::Task<>(QWidget*)> open = [course](QWidget* from) -> QCoro::Task<> {
        if (AllCourseData::isOn(course.folderWiseCourse))
            return FolderCourseHelper::openCourse(from, course, u"-1"_qs, false, false);
        viewCourse(from, course);
        return settled();
    };
    if (!isLinked(linkedId)) {
        // An earlier linked visit may have left the other institute's base URL in place, so it is
        // reset before a course of the app's own institute opens.
        CourseListSteps::restoreBaseUrl();
        co_await open(context);
        co_return;
    }
    // Passes true for `isEncrypted`, where the catalogue card actions above pass false.
    co_await openLinked(context, textOrEmpty(bought.apiUrl), QString::fromStdString(*linkedId), true,
                        std::move(open));
}

}  // namespace app
