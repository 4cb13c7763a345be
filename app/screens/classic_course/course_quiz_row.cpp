#include "app/screens/classic_course/course_quiz_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/screens/course/content_tile_rules.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/ui/primary_button.h"

namespace app {

CourseQuizRow::CourseQuizRow(QuizTitlesData quiz, QWidget* parent)
    : CardFrame(parent), m_quiz(std::move(quiz)) {
    setObjectName(u"CourseQuizRow"_qs);
    setCursor(Qt::ArrowCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(title(QString::fromStdString(m_quiz.title), 15, true, 2, this), 1);
    PrimaryButton::Params params;
    params.text = u"Attempt"_qs;
    params.onPressed = [this] { attempt(); };
    m_attempt = new PrimaryButton(std::move(params), this);
    m_attempt->setObjectName(u"attemptButton"_qs);
    row->addWidget(m_attempt);
}

QuizTitlesData CourseQuizRow::quizOf(const CourseRecordData& item) {
    QuizTitlesData quiz;
    quiz.id = ContentTileRules::text(item.quizTitleId).toStdString();
    quiz.title = ContentTileRules::text(item.title).toStdString();
    quiz.exam = ContentTileRules::text(item.exam).toStdString();
    if (item.maxTimeAllowed) quiz.time = ContentTileRules::text(item.maxTimeAllowed).toStdString();
    return quiz;
}

QWidget* CourseQuizRow::make(const CourseRecordData& item) {
    QuizTitlesData quiz = quizOf(item);
    return screenFor(DailyQuizCardRoute{std::move(quiz)});
}

void CourseQuizRow::attempt() {
    navigate(this, OpenQuizRoute{QString::fromStdString(m_quiz.id), QString::fromStdString(m_quiz.title)});
}

}  // namespace app
