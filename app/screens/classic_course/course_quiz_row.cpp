/*
 * Converts a course's quiz item into the quiz catalogue's record and lets the route registry build
 * the card, so this code needs no quiz widget.
 */
#include "app/screens/classic_course/course_quiz_row.h"

#include "app/screens/course/content_tile_rules.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/quiz_routes.h"

namespace app {

QuizTitlesData CourseQuizRow::quizOf(const CourseRecordData& item) {
    QuizTitlesData quiz;
    quiz.id = ContentTileRules::text(item.quizTitleId).toStdString();
    quiz.title = ContentTileRules::text(item.title).toStdString();
    quiz.exam = ContentTileRules::text(item.exam).toStdString();
    // Without a time limit the field keeps its default instead of receiving converted text.
    if (item.maxTimeAllowed) quiz.time = ContentTileRules::text(item.maxTimeAllowed).toStdString();
    return quiz;
}

QWidget* CourseQuizRow::make(const CourseRecordData& item) {
    QuizTitlesData quiz = quizOf(item);
    return screenFor(DailyQuizCardRoute{std::move(quiz)});
}

}  // namespace app
