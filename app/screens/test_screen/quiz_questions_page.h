#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/quiz_questions_data.h"
#include "platform/ui/route_aware.h"

class QLabel;
class QVBoxLayout;

namespace app {

class QuizQuestionOptionCard;

// A quiz, one question at a time with an instant check: the first tap on an option shows the
// correct one, and the solution where the quiz allows. Answers stay in memory, one per question
// (a second visit's answer replaces the first), until the overview scores them.
class QuizQuestionsPage : public QWidget, public platform::RouteAware {
    Q_OBJECT
public:
    struct Params {
        std::vector<QuizQuestionsData> questions;  // not empty
        QString title;
        std::optional<nlohmann::ordered_json> quizData;  // the QuizTitlesData
        bool standaloneQuiz = true;
        std::string quizId;
    };

    explicit QuizQuestionsPage(Params params, QWidget* parent = nullptr);

    void checkAnswer(int option);
    void resetOptions();
    void goBack();
    void goForward();  // the forward arrow and "Skip"
    void clear();
    void submit();
    // Until the overview takes over, a back request asks first: the answers are in memory only.
    bool routeWillPop() override;

    int questionIndex() const { return m_questionIndex; }
    int chosenOption() const { return m_chosenOption; }
    int correctOption() const { return m_correctOption; }
    bool showSolution() const { return m_showSolution; }
    const std::vector<QuizQuestionsData>& answeredQuestions() const { return m_answeredQuestions; }
    std::vector<QuizQuestionOptionCard*> optionCards() const { return m_cards; }
    QString counterText() const;
    QWidget* solutionBox() const { return m_solution; }

private:
    void redraw();
    void finish();

    Params m_params;
    int m_questionIndex = 0;
    int m_chosenOption = 0;
    int m_correctOption = 0;
    bool m_showSolution = false;
    std::vector<QuizQuestionsData> m_answeredQuestions;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_counter = nullptr;
    QWidget* m_solution = nullptr;
    std::vector<QuizQuestionOptionCard*> m_cards;
    bool m_finished = false;
};

}  // namespace app
