#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/models/test_paper/quiz_questions_data.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The end of a quiz: the score computed here from the answers, the rank the server gives for it,
// the solutions where the quiz offers them and, after a quiz of the daily list, the ways back.
class QuizOverview : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<QuizQuestionsData> answeredQuestions;
        std::string questionCount;
        std::string quizId;
        std::vector<QuizQuestionsData> questions;
        bool showQuizLinks = false;
        std::optional<nlohmann::ordered_json> quizData;
    };

    explicit QuizOverview(Params params, QWidget* parent = nullptr);

    static std::int64_t getScore(const std::vector<QuizQuestionsData>& answeredQuestions);

    // What the screen shows: "loading", "result" or "offline".
    QString shownPart() const { return m_shown; }
    QString scoreText() const;
    QString rankText() const;
    bool offersSolutions() const;
    void viewSolutions();
    void home();
    void takeAnotherQuiz();

private:
    void draw(const DailyQuizState& state);

    Params m_params;
    std::int64_t m_score = 0;
    std::shared_ptr<DailyQuizBloc> m_quizzes;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QString m_shown;
    QString m_scoreText;
    QString m_rankText;
};

}  // namespace app
