#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The way from a quiz to its questions, for every screen that lists quizzes: the wait dialog,
// the request on the root machine under this opener's own name, then the quiz page, or the
// snack bar for a quiz without questions or a failed load. Only the opener that asked closes its
// dialog, once, and answers.
class QuizQuestionsOpener : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kNoQuestions = "No data is available in this quiz !";
    static constexpr const char* kFailed = "Unexpected error occurred while loading the quiz ! ";

    // `standaloneQuiz`: the quiz page is told the quiz does not come from the daily-quiz list.
    explicit QuizQuestionsOpener(QWidget* screen, bool standaloneQuiz = false);
    void open(const QuizTitlesData& quiz);
    QString requester() const { return m_requester; }

private:
    void apply(const DailyQuizState& state);
    void closeDialog();

    QWidget* m_screen;
    std::shared_ptr<DailyQuizBloc> m_bloc;
    platform::Subscription m_subscription;
    QString m_requester;
    bool m_standaloneQuiz = false;
    QPointer<QWidget> m_dialog;
};

// One quiz: its picture, title, the window's status line and "Attempt" (hidden once the window
// has passed), which runs the attempt action with the quiz.
class DailyQuizCard : public QWidget {
    Q_OBJECT

public:
    DailyQuizCard(QuizTitlesData quiz, std::function<void(const QuizTitlesData&)> attempt,
                  QWidget* parent = nullptr);

    QLabel* statusLine() const { return m_status; }
    QPushButton* attemptButton() const { return m_attempt; }

private:
    QLabel* m_status = nullptr;
    QPushButton* m_attempt = nullptr;
};

// One quiz as a compact row: its icon, its title and a forward arrow, which runs `open` with the
// quiz without looking at its window.
class QuizCard : public QWidget {
    Q_OBJECT

public:
    QuizCard(QuizTitlesData quiz, std::function<void(const QuizTitlesData&)> open, QWidget* parent = nullptr);
    QPushButton* forwardButton() const { return m_forward; }

private:
    QPushButton* m_forward = nullptr;
};

// What "Attempt" does on the daily-quiz lists: the snack bar for a window that has passed or not
// begun, else the quiz through `opener`.
void attemptDailyQuiz(QWidget* context, QuizQuestionsOpener* opener, const QuizTitlesData& quiz);

// The quizzes of one exam ("": the latest), drawn only from the states of its own exam. It asks
// when made and whenever it is shown again.
class QuizTabTitles : public QWidget {
    Q_OBJECT

public:
    explicit QuizTabTitles(QString exam, QWidget* parent = nullptr);
    StatePane* pane() const { return m_pane; }
    const std::vector<DailyQuizCard*>& cards() const { return m_cards; }
    QuizQuestionsOpener* opener() const { return m_opener; }
    void reload();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply(const DailyQuizState& state);

    QString m_exam;
    std::shared_ptr<DailyQuizBloc> m_bloc;
    platform::Subscription m_subscription;
    QuizQuestionsOpener* m_opener = nullptr;
    StatePane* m_pane = nullptr;
    std::vector<DailyQuizCard*> m_cards;
    bool m_hidden = false;
};

// The daily quizzes in tabs: "Latest", then one per stored exam, under the title "Quiz".
class DailyQuiz : public QWidget {
    Q_OBJECT

public:
    explicit DailyQuiz(QWidget* parent = nullptr);
    QStringList tabLabels() const { return m_labels; }
    const std::vector<QuizTabTitles*>& pages() const { return m_pages; }

private:
    QStringList m_labels;
    std::vector<QuizTabTitles*> m_pages;
};

}  // namespace app
