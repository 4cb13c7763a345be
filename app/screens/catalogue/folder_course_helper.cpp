/*
 * Opens a catalogue item from the widget it was chosen on. A course goes to its detail page, after
 * an identity check when it is paid and demands one; a folder goes to its level, with ids and
 * titles that let the user climb back. The parent chain of the context widget decides whether a
 * folder replaces the current screen and which title the walk's start gets.
 */
#include "app/screens/catalogue/folder_course_helper.h"

#include <QPointer>
#include <QWidget>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_courses_page.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/course_routes.h"
#include "app/screens/routes/profile_routes.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Whether `context` sits in a folder list, which a folder opened from it replaces.
bool inFolderList(const QWidget* context) {
    // The walk starts at the context itself, so a page passed directly counts too; a null context
    // gives false.
    for (const QObject* object = context; object; object = object->parent())
        if (qobject_cast<const FolderCoursesPage*>(object)) return true;
    return false;
}

// The title of the level a walk from `context` began at (`initialParentId`), for the climb back
// to it; empty when the level `context` sits in does not know it.
QString walkTitle(const QWidget* context, const QString& initialParentId) {
    for (const QObject* object = context; object; object = object->parent()) {
        const auto* level = qobject_cast<const FolderLevelCoursesScreen*>(object);
        if (!level) continue;
        const FolderLevelCoursesScreen::Params& at = level->params();
        // The nearest level alone decides. With parentId "40", title "Optics", initialParentId
        // "12" and initialTitle "Physics", a walk from "40" gets "Optics", one from "12" gets
        // "Physics", and one from "7" gets an empty title.
        if (at.parentId == initialParentId) return at.title;
        return at.initialParentId == initialParentId ? at.initialTitle : QString();
    }
    return {};
}

}  // namespace

void FolderCourseHelper::open(QWidget* context, const AllCourseData& course, const QString& initialParentId,
                              bool hideOverview, bool pushReplacement) {
    platform::fireAndForget(openCourse(context, course, initialParentId, hideOverview, pushReplacement),
                            u"FolderCourseHelper.openCourse"_qs);
}

// The course and the id are taken by value because the coroutine can outlive the caller's
// references; its frame keeps the copies across the wait.
QCoro::Task<> FolderCourseHelper::openCourse(QWidget* context, AllCourseData course, QString initialParentId,
                                             bool hideOverview, bool pushReplacement) {
    // The widget may be destroyed while the check runs. This pointer then turns null, and the code
    // after the wait uses it instead of context.
    QPointer<QWidget> from = context;
    if (course.isCourse()) {
        if (AllCourseData::isOn(course.isPaid) && AllCourseData::isOn(course.isAadharMandatory)) {
            // Starts as false, so only a check that returns true lets the course open.
            bool verified = false;
            QString failure;
            try {
                verified = co_await CatalogueSteps::isUserAadharVerified(CatalogueSteps::network(context));
            } catch (...) {
                failure = platform::currentExceptionText();
            }
            // Comes before both outcomes, since the message and the navigation each need a living
            // widget.
            if (!from) co_return;
            if (!failure.isEmpty()) {
                UIHelper::showMessage(from, failure);
                co_return;
            }
            if (!verified) {
                navigate(from, AadhaarVerificationRoute{
                                   .next = anyRoute(FolderLevelCoursesDetailRoute{course, hideOverview})});
                co_return;
            }
        }
        MoveOptions options;
        options.pushReplacement = pushReplacement;
        // The last use of the course on this path, so it is moved into the route.
        navigate(from, FolderLevelCoursesDetailRoute{std::move(course), hideOverview}, options);
        co_return;
    }
    // Ids are taken in their text form, so a folder whose id came as a number opens too.
    const auto id = AllCourseData::textOf(course.id);
    const auto name = AllCourseData::textOf(course.courseName);
    const auto parent = AllCourseData::textOf(course.parentId);
    // All three texts are needed for the route, so a folder missing any of them shows the message
    // and does not navigate.
    if (!id || !name || !parent) {
        UIHelper::showMessage(context, u"This folder cannot be opened."_qs);
        co_return;
    }
    FolderLevelCoursesRoute params;
    params.parentId = QString::fromStdString(*id);
    params.folderParentId = QString::fromStdString(*parent);
    params.initialParentId = initialParentId;
    params.title = QString::fromStdString(*name);
    params.initialTitle = walkTitle(context, initialParentId);
    // Nothing has been awaited on the folder path, so context is used directly. The hideOverview
    // and pushReplacement arguments apply to courses only; here the parent chain makes the choice.
    navigate(context, params, {.pushReplacement = inFolderList(context)});
}

}  // namespace app
