#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_live_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"

namespace app {

// What the recorded and live class cards decide apart from their widgets. Locks only decide the
// display: the server decides what a student may fetch.
class ClassCardRules {
public:
    ClassCardRules() = delete;

    // A recorded item is unlocked when the course is owned or the item is free.
    static bool isUnlocked(bool paid, bool free) { return paid || free; }
    // A PDF is accessible once released: no `date_and_time`, or `strtotime` before `now`.
    static bool isPdfAccessible(const CourseRecordData& item, const QDateTime& now);
    // The download group of a recorded PDF: the course's, else one named by the item's `course_id`.
    static CourseWiseDownloadData downloadGroup(const CourseRecordData& item,
                                                const std::optional<AllCourseData>& course);
    // The download group of a live class: an empty picture and name, the class's `course_id`.
    static CourseWiseDownloadData downloadGroup(const CourseLiveData& live);

    // A live class is locked unless bought or free (either sent as text or number).
    static bool isLocked(const CourseLiveData& live);
    static bool isFolderWise(const CourseLiveData& live);
    // The picture of a live class: the `thumbnail` as sent when the video id is an https address,
    // else the video site's still of it.
    static QString pictureAddress(const CourseLiveData& live);
    // Whether the time table draws the class as running.
    static bool isLiveStatus(const CourseLiveData& live);
    // "1" in its text form.
    static bool isOne(const CourseRecordData::Value& value);
};

}  // namespace app
