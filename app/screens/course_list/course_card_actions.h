#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"

class QWidget;

namespace app {

struct MyCourseData;

// What the buttons of the course cards and pages do. The store's flows, the Korvel course view
// and the course page are other features' pieces, reached through the screen registry.
//
// A linked institute's course opens inside the linked context: the base is switched first and
// waited for (a base the home API does not vouch for opens nothing and says why), then the page
// opens and holds the context until it closes; when nothing opens, the base goes home again.
class CourseCardActions {
public:
    CourseCardActions() = delete;

    // A bought course: its course page when folder-wise, else the Korvel course view.
    static void openBoughtCourse(QWidget* context, const AllCourseData& course);
    // The details page for a record, or for an id.
    static void openDetails(QWidget* context, const AllCourseData& course);
    static void openDetailsById(QWidget* context, const QString& id);
    // The Korvel course view ("View Demo").
    static void viewCourse(QWidget* context, const AllCourseData& course);
    static void startPurchase(QWidget* context, const AllCourseData& course, bool isLinkedCourse = false);
    static void buyCourseForFree(QWidget* context, const AllCourseData& course);

    // The linked card's open action.
    static QCoro::Task<> _viewCourse(QWidget* context, AllCourseData course);
    // The linked card's other actions.
    static QCoro::Task<> linkedDetails(QWidget* context, AllCourseData course);
    static QCoro::Task<> linkedBuyForFree(QWidget* context, AllCourseData course);
    // The purchase runs at the home institute, marked as a linked course's.
    static void linkedBuyNow(QWidget* context, const AllCourseData& course);

    // A bought course: switched to its institute when it has a linked course id (its base comes
    // enciphered), home otherwise; then opened.
    static QCoro::Task<> openMyCourse(QWidget* context, MyCourseData course);

    // Whether `course` is another institute's: it names its linked course.
    static bool isLinked(const std::optional<std::string>& linkedCourseId);

private:
    // Switches to the linked base, runs `open`, and lets the page it opened hold the linked
    // context; nothing opened, or a failed switch, leaves the app at home.
    static QCoro::Task<> openLinked(QWidget* context, QString apiUrl, QString linkedCourseId,
                                    bool isEncrypted, std::function<QCoro::Task<>(QWidget*)> open);
};

}  // namespace app
