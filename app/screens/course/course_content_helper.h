#pragma once

#include <QMetaType>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/models/content_export_outcome.h"
#include "app/models/course_record_data.h"
#include "app/screens/routes/any_route.h"

class QWidget;

namespace app {

// Opens a course's content items by their kind, through the routes of the features that own them,
// and picks the content screens of this flavor.
class CourseContentHelper {
public:
    CourseContentHelper() = delete;

    // Opens `item` of `course` from `context`. `fromSubFolder`: the tap comes from a sub-folder
    // page, whose folders replace it unless `initialNavigation`. Neither purchase nor release is
    // checked here: the tiles decide that. Links open only for http and https.
    static QCoro::Task<> handleContentNavigation(CourseRecordData item, QWidget* context,
                                                 AllCourseData course, bool fromSubFolder,
                                                 bool initialNavigation = false);
    // The same, not waited for.
    static void open(const CourseRecordData& item, QWidget* context, const AllCourseData& course,
                     bool fromSubFolder, bool initialNavigation = false);

    // The sub-folder page of `folder` in this flavor: the Lumcrest client's tabbed one, else the
    // plain one.
    static AnyRoute subFolderRoute(const CourseRecordData& folder, const AllCourseData& course);

    // Whether `link` may be opened: an absolute http or https address.
    static bool isOpenableLink(const QString& link);
};

}  // namespace app
