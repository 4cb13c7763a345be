#include "app/blocs/course_list/course_list_steps.h"

#include "app/api/linked_base_switch.h"

namespace app {

QCoro::Task<> CourseListSteps::switchToLinkedCourse(NetworkHelper& network, QString apiUrl,
                                                    QString linkedCourseId, bool isEncrypted) {
    co_await LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(network, std::move(apiUrl),
                                                             std::move(linkedCourseId), isEncrypted);
}

void CourseListSteps::restoreBaseUrl() { LinkedBaseSwitch::restoreBaseUrl(); }

void CourseListSteps::enterLinkedScope() { LinkedBaseSwitch::enterLinkedScope(); }

void CourseListSteps::leaveLinkedScope() { LinkedBaseSwitch::leaveLinkedScope(); }

}  // namespace app
