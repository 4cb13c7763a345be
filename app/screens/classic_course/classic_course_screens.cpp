#include "app/screens/classic_course/classic_course_screens.h"

#include "app/screens/classic_course/course_live_upcoming.h"
#include "app/screens/classic_course/course_subjects.h"
#include "app/screens/classic_course/course_test_series.h"
#include "app/screens/classic_course/korvel_course_helper.h"
#include "app/screens/classic_course/video_timetable.h"

namespace app {
namespace {

std::optional<AllCourseData> courseArg(const QVariantMap& args) {
    if (!args.contains(u"course"_qs)) return std::nullopt;
    return args.value(u"course"_qs).value<AllCourseData>();
}

}  // namespace

void ClassicCourseScreens::registerInto(QHash<QString, ScreenRegistry::Factory>& factories) {
    // Arguments: "courseId", "isPurchased", "course".
    factories.insert(u"CourseSubjects"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CourseSubjects(args.value(u"courseId"_qs).toString(),
                                  args.value(u"isPurchased"_qs).toBool(), courseArg(args));
    });
    // Arguments: "courseId", "isFolderWiseCourse" (or "flag"), "liveData" (already fetched), "course".
    factories.insert(u"CourseLiveUpcoming"_qs, [](const QVariantMap& args) -> QWidget* {
        CourseLiveUpcoming::Params params;
        params.courseId = args.value(u"courseId"_qs).toString();
        const QString flag = args.contains(u"isFolderWiseCourse"_qs) ? u"isFolderWiseCourse"_qs : u"flag"_qs;
        if (args.contains(flag)) params.isFolderWiseCourse = args.value(flag).toBool();
        if (args.contains(u"liveData"_qs))
            params.liveData = args.value(u"liveData"_qs).value<CourseLiveUpcomingData>();
        params.course = courseArg(args);
        return new CourseLiveUpcoming(std::move(params));
    });
    // Arguments: "courseId", "showAppBar", "isFolderWiseCourse".
    factories.insert(u"CourseTestSeries"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CourseTestSeries(args.value(u"courseId"_qs).toString(),
                                    args.value(u"showAppBar"_qs).toBool(),
                                    args.value(u"isFolderWiseCourse"_qs).toBool());
    });
    // Arguments: "title", "showScaffold" (off inside home's bottom navigation).
    factories.insert(u"VideoTimetable"_qs, [](const QVariantMap& args) -> QWidget* {
        return new VideoTimetable(args.value(u"title"_qs, u"Timetable"_qs).toString(),
                                  args.value(u"showScaffold"_qs, true).toBool());
    });
}

void ClassicCourseScreens::registerOpeners(QHash<QString, ScreenRegistry::Opener>& openers) {
    // Arguments: "course" (AllCourseData).
    openers.insert(u"KorvelCourseHelper.viewCourse"_qs, [](QWidget* context, const QVariantMap& args) {
        KorvelCourseHelper::viewCourse(context, args.value(u"course"_qs).value<AllCourseData>());
    });
}

}  // namespace app
