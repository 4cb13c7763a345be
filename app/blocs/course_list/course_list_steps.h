#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/models/faq_response.h"

namespace app {

class NetworkHelper;

// The course lists' steps that hold no state of their own: the linked institute's base and the
// scope of the pages that run on it. Failures reach the caller, which shows them.
class CourseListSteps {
public:
    CourseListSteps() = delete;

    // Switches the API to a linked course's institute, waiting until the home API has vouched
    // for its base; the base stays as it was when that fails.
    static QCoro::Task<> switchToLinkedCourse(NetworkHelper& network, QString apiUrl, QString linkedCourseId,
                                              bool isEncrypted);
    // The home base again, unless a linked course's page is still open.
    static void restoreBaseUrl();
    // A linked course's page opened or closed; the last one closing restores the home base.
    static void enterLinkedScope();
    static void leaveLinkedScope();

    // A course's frequently asked questions.
    static QCoro::Task<FaqResponse> loadFaqs(NetworkHelper& network, QString courseId,
                                             QString folderWiseCourse);
};

}  // namespace app
