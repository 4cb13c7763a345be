/*
 * Gives the course lists one place to call for switching the API base and loading questions,
 * forwarding the first to LinkedBaseSwitch and the second to NetworkHelper.
 */
#include "app/blocs/course_list/course_list_steps.h"

#include "app/api/linked_base_switch.h"
#include "app/api/network_helper.h"

namespace app {

// The texts are taken by value and moved on, so they do not depend on the caller's strings while
// the switch is awaited.
QCoro::Task<> CourseListSteps::switchToLinkedCourse(NetworkHelper& network, QString apiUrl,
                                                    QString linkedCourseId, bool isEncrypted) {
    co_await LinkedBaseSwitch::setNewBaseUrlForLinkedCourses(network, std::move(apiUrl),
                                                             std::move(linkedCourseId), isEncrypted);
}

void CourseListSteps::restoreBaseUrl() { LinkedBaseSwitch::restoreBaseUrl(); }

void CourseListSteps::enterLinkedScope() { LinkedBaseSwitch::enterLinkedScope(); }

void CourseListSteps::leaveLinkedScope() { LinkedBaseSwitch::leaveLinkedScope(); }

QCoro::Task<FaqResponse> CourseListSteps::loadFaqs(NetworkHelper& network, QString courseId,
                                                   QString folderWiseCourse) {
    // Both keys are sent even when a text is empty.
    nlohmann::ordered_json query{{"course_id", courseId.toStdString()},
                                 {"folder_wise_course", folderWiseCourse.toStdString()}};
    co_return co_await network.getFaqs(std::move(query));
}

}  // namespace app
