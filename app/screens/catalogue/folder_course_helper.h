#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/models/all_course_data.h"
#include "app/screens/screen_target.h"

class QWidget;

namespace app {

// The one way a catalogue item opens: a course its course page, a folder the folder level one
// step down. A bought course that demands an identity document opens only once the user has
// uploaded one; until then the upload screen opens, with the course page as its next screen.
class FolderCourseHelper {
public:
    FolderCourseHelper() = delete;

    // `initialParentId` is the folder the walk began at, handed to the folder level. A folder
    // replaces the current screen when it is opened from a folder list and is pushed otherwise
    // (a folder tile elsewhere must not replace home). A failed profile read shows its error.
    static QCoro::Task<> openCourse(QWidget* context, AllCourseData course,
                                    QString initialParentId = u"-1"_qs, bool hideOverview = false,
                                    bool pushReplacement = false);
    // The same, not waited for.
    static void open(QWidget* context, const AllCourseData& course, const QString& initialParentId = u"-1"_qs,
                     bool hideOverview = false, bool pushReplacement = false);
};

}  // namespace app
