#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace app {

// Opens a quiz that a content item or a video points at.
class QuizHelper {
public:
    QuizHelper() = delete;

    // Fetches every question of `quizId` and opens the quiz page titled `title`; a quiz without
    // questions opens nothing, and a failed request ends the call with its error (no message).
    static QCoro::Task<> openQuiz(QWidget* context, QString quizId, QString title);
};

}  // namespace app
