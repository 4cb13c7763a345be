#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/config/course_remote_config.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"
#include "app/screens/player/video_timestamp.h"

namespace app {

class PdfOnPlayerBloc;
struct OpenPdfState;

// The parts the embedded recorded players share around their video: the action chips, the
// comments or chapter marks, and the lecture's PDF in their place.
class PlayerAttachments {
public:
    PlayerAttachments() = delete;

    // "View PDF" when the course block puts PDFs under videos and the item has one; null otherwise.
    static QWidget* pdfAction(const CourseRecordData& item, const CourseRemoteConfig& courseConfig,
                              std::shared_ptr<PdfOnPlayerBloc> pdfBloc, QWidget* context);
    // "Attempt Quiz" when the item names a quiz ("-1" names none); null otherwise. The player plays on.
    static QWidget* quizAction(const CourseRecordData& item, QWidget* context);
    static bool hasQuiz(const CourseRecordData& item);
    // The mark-as-complete button and its gap, when the course block asks for it; null otherwise.
    static QWidget* markAsCompleteAction(const CourseRecordData& item, const AllCourseData& course,
                                         const CourseRemoteConfig& courseConfig);
    // A horizontally scrolling row of the given chips (nulls skipped).
    static QWidget* actionRow(const std::vector<QWidget*>& chips, QWidget* parent = nullptr);

    // The item's comments when the course block shows chat under recorded videos, else its marks.
    static QWidget* commentsOrTimestamps(const CourseRecordData& item, const CourseRemoteConfig& courseConfig,
                                         bool folderWiseCourse, VideoTimestamp::OnTap onTimestampTap,
                                         QWidget* parent = nullptr);

    // The PDF of `state` (its link deciphered) with its save options and app bar hidden, and a back
    // arrow over its corner that closes it.
    // Its downloads go under `course`, or under "Others" without one.
    static QWidget* pdfPanel(const OpenPdfState& state, const CourseRecordData& item,
                             const std::optional<AllCourseData>& course,
                             std::shared_ptr<PdfOnPlayerBloc> pdfBloc, QWidget* parent = nullptr);

    // A mark's start as seconds: a real, 0 when it is none.
    static double realSeconds(const std::string& fromTime);
    // A mark's start as whole seconds: 0 unless it is a whole number.
    static std::int64_t wholeSeconds(const std::string& fromTime);
};

}  // namespace app
