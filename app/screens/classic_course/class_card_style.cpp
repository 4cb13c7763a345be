/*
 * Builds the cards of the class lists, so that callers need not know the concrete card classes. No
 * parent is passed, so the caller has to place the card in a layout or parent.
 */
#include "app/screens/classic_course/class_card_style.h"

#include "app/screens/classic_course/course_recorded_video_card.h"
#include "app/screens/classic_course/live_upcoming_card.h"

namespace app {

QWidget* ClassCardStyle::getLiveUpcommingCard(const CourseLiveData& live, bool isLive) {
    return new LiveUpcomingCard(live, isLive, LiveUpcomingCard::flavorLook());
}

QWidget* ClassCardStyle::getRecordedVideoCard(const CourseRecordData& item, bool paid, bool free,
                                              bool folderWise, const std::optional<AllCourseData>& course) {
    // The course moves ahead of the two flags here.
    return new CourseRecordedVideoCard(item, course, paid, free, folderWise);
}

}  // namespace app
