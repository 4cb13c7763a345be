#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_content_material_type.h"
#include "app/models/course_record_data.h"

namespace app {

struct ConfigurationModel;

// The words of a folder's count line.
struct FolderCourseContentConfig {
    QString videoLabel = u"Video"_qs;
    QString testLabel = u"Test"_qs;
    QString fileLabel = u"File"_qs;
    QString separator = u"|"_qs;
    QString plural = u"s"_qs;
};

// What a content tile shows of an item, decided apart from its widgets. Locks and release times
// only decide the display: the server decides what a student may fetch.
class ContentTileRules {
public:
    ContentTileRules() = delete;

    // The item's kind, from `material_type` in its text form.
    static CourseContentMaterialType materialType(const CourseRecordData& item);
    // The item's kind as its tile names it: `material_type` in its text form, lower-cased.
    static QString kindText(const CourseRecordData& item);
    // Released when `date_and_time` is absent or blank, or `strtotime` (whole seconds since the
    // epoch) lies before `now`. A `strtotime` that is not a whole number cannot hold an item back.
    static bool isReleased(const CourseRecordData& item, const QDateTime& now);
    // Locked in a course not bought while `free_flag` is absent, blank or "0".
    static bool isLocked(const CourseRecordData& item, const AllCourseData& course);
    // A video whose id is among the completed ids.
    static bool isWatched(const CourseRecordData& item, const std::vector<std::string>& completedIds);
    // A subjective test whose `test_title_id` is among the completed ids.
    static bool isAttempted(const CourseRecordData& item, const std::vector<std::string>& completedIds);
    // "3 Videos | 1 Test | 12 Files"; empty unless the configuration's course block has
    // "HIDE_COUNT_IN_FOLDER_COURSES" exactly "0". A count missing or not a number counts as none.
    static QString filesCountLine(const CourseRecordData& item, const ConfigurationModel* config,
                                  const FolderCourseContentConfig& words = {});
    // The text form of a member; empty when absent.
    static QString text(const CourseRecordData::Value& value);
    // Present and not blank.
    static bool hasText(const CourseRecordData::Value& value);
    // Present, not blank and not "-1" (the ids of a test or quiz a video offers).
    static bool hasId(const CourseRecordData::Value& value);
};

}  // namespace app
