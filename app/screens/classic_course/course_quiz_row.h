#pragma once

#include "app/models/course_record_data.h"
#include "app/models/quiz_titles_data.h"

class QWidget;

namespace app {

// A quiz item of a course, never locked: it draws as the test catalogue's quiz card
// (DailyQuizCardRoute), whose "Attempt" opens the quiz.
class CourseQuizRow {
public:
    CourseQuizRow() = delete;

    // The quiz record of an item: its quiz id, title, exam and time, without a window.
    static QuizTitlesData quizOf(const CourseRecordData& item);
    // The test catalogue's quiz card for `item`.
    static QWidget* make(const CourseRecordData& item);
};

}  // namespace app
