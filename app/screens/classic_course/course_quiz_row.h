#pragma once

#include "app/models/course_record_data.h"
#include "app/models/quiz_titles_data.h"
#include "app/screens/classic_course/card_frame.h"

class QPushButton;

namespace app {

// A quiz item of a course, never locked: its title and "Attempt", which opens the quiz. The
// course's quiz rows draw as the test catalogue's quiz card (DailyQuizCardRoute).
class CourseQuizRow : public CardFrame {
    Q_OBJECT

public:
    explicit CourseQuizRow(QuizTitlesData quiz, QWidget* parent = nullptr);

    // The quiz record of an item: its quiz id, title, exam and time, without a window.
    static QuizTitlesData quizOf(const CourseRecordData& item);
    // The test catalogue's quiz card for `item`.
    static QWidget* make(const CourseRecordData& item);

    QPushButton* attemptButton() const { return m_attempt; }
    void attempt();

private:
    QuizTitlesData m_quiz;
    QPushButton* m_attempt = nullptr;
};

}  // namespace app
