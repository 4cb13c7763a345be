#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"

class QStackedLayout;
class QWidget;

namespace app {

class PdfOnPlayerBloc;
class RecordedPlayerBloc;

// The page a player screen of this folder draws in: the common app bar without a title over a
// body that shows the loader until the player is put in front.
struct PlayerPage {
    QWidget* appBar = nullptr;
    QStackedLayout* body = nullptr;

    static PlayerPage build(QWidget* screen);
    void show(QWidget* content) const;
};

// What a closing recorded player hands on: the item's resume point and the time watched. A
// value, so that it outlives the screen while the player answers with its position.
struct WatchReport {
    CourseRecordData item;
    std::optional<AllCourseData> course;
    bool folderWiseCourse = false;
    std::int64_t watchSeconds = 0;
    std::shared_ptr<RecordedPlayerBloc> bloc;

    void saveResumePoint(std::int64_t seconds) const;
    // The report with `position` as the player gave it.
    void send(const std::string& position) const;
};

// How a recorded video's screen with the lecture's PDF beside it begins: the time it opened, the
// app-wide player and PDF state machines (a PDF the last video left open is closed), the PDF's
// download group (the course's, else "Others") and its page.
struct RecordedPlayerFrame {
    RecordedPlayerFrame(QWidget* screen, const std::optional<AllCourseData>& course);

    WatchReport closing(const CourseRecordData& item, const std::optional<AllCourseData>& course,
                        bool folderWiseCourse) const;

    std::chrono::milliseconds startTime;
    std::shared_ptr<RecordedPlayerBloc> bloc;
    std::shared_ptr<PdfOnPlayerBloc> pdfBloc;
    CourseWiseDownloadData downloadGroup;
    PlayerPage page;
};

}  // namespace app
