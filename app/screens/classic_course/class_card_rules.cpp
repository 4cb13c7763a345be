/*
 * Answers the yes-or-no and lookup questions of the class cards from raw course records. Flags go
 * through isOne(), which compares their text form with "1", so an absent flag or other text counts
 * as no.
 */
#include "app/screens/classic_course/class_card_rules.h"

#include "app/helpers/ui_helper.h"
#include "app/screens/course/content_tile_rules.h"

namespace app {

bool ClassCardRules::isOne(const CourseRecordData::Value& value) {
    return ContentTileRules::text(value) == u"1"_qs;
}

bool ClassCardRules::isPdfAccessible(const CourseRecordData& item, const QDateTime& now) {
    return ContentTileRules::isReleased(item, now);
}

CourseWiseDownloadData ClassCardRules::downloadGroup(const CourseRecordData& item,
                                                     const std::optional<AllCourseData>& course) {
    // The course's own group wins; the item's course id serves when no course was handed over.
    if (course) return CourseWiseDownloadData::fromCourse(*course);
    return {std::string(), ContentTileRules::text(item.courseId).toStdString(), std::string()};
}

CourseWiseDownloadData ClassCardRules::downloadGroup(const CourseLiveData& live) {
    return {std::string(), ContentTileRules::text(live.courseId).toStdString(), std::string()};
}

bool ClassCardRules::isLocked(const CourseLiveData& live) {
    // One flag is enough to unlock: not purchased but free gives true && false, so not locked.
    return !isOne(live.isPurchased) && !isOne(live.freeFlag);
}

bool ClassCardRules::isFolderWise(const CourseLiveData& live) { return isOne(live.folderWiseCourse); }

QString ClassCardRules::pictureAddress(const CourseLiveData& live) {
    const QString thumbnail = ContentTileRules::text(live.thumbnail);
    // The video id just picks the branch; both results are made from the thumbnail. The match may
    // be anywhere in the id.
    if (ContentTileRules::text(live.videoId).contains(u"https"_qs)) return thumbnail;
    return UIHelper::getThumbnail(thumbnail);
}

bool ClassCardRules::isLiveStatus(const CourseLiveData& live) { return isOne(live.liveStatus); }

}  // namespace app
