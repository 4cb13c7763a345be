#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class QuizQuestionsOpener;
class StatePane;

// A tab of the current-affairs hub: a light grey page that shows its wait, its rows or its empty
// text, and its failure with Retry.
class CurrentAffairPage : public QWidget {
    Q_OBJECT

public:
    StatePane* pane() const { return m_pane; }
    // The rows of the list shown (cards, tiles or pictures); empty otherwise.
    const std::vector<QWidget*>& rows() const { return m_rows; }
    // Asks for the page's list.
    virtual void load() = 0;

protected:
    CurrentAffairPage(QString emptyText, QWidget* parent);
    void showWaiting();
    void showRows(std::vector<QWidget*> rows);
    void showEmpty();
    void showFailure(const QString& message);
    // How the rows are shown; a scrolling column unless a page says otherwise.
    virtual QWidget* viewOf(const std::vector<QWidget*>& rows);

private:
    QString m_emptyText;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_rows;
};

// A tab over one list of the root current-affairs machine: it asks once when made, and draws
// only the states of its own list, so the tabs open at once never show each other's answers.
class CurrentAffairListPage : public CurrentAffairPage {
    Q_OBJECT

public:
    void load() override;

protected:
    CurrentAffairListPage(CurrentAffairsList list, QString emptyText, QWidget* parent);
    // Starts listening and asks; called by each page once it is made.
    void start();
    virtual CurrentAffairsEvent loadEvent() const = 0;
    // The rows of a loaded state of this page's list; none: the state is not a list.
    virtual std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) = 0;

private:
    void apply(const CurrentAffairsState& state);

    CurrentAffairsList m_list;
    std::shared_ptr<CurrentAffairsBloc> m_bloc;
    platform::Subscription m_subscription;
};

// The news pictures, one to a page: the wheel, the arrow keys and Page Up/Down turn the pages.
class CurrentAffairBytes : public CurrentAffairListPage {
    Q_OBJECT

public:
    explicit CurrentAffairBytes(QWidget* parent = nullptr);

protected:
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;
    QWidget* viewOf(const std::vector<QWidget*>& rows) override;
};

class CurrentAffairVideos : public CurrentAffairListPage {
    Q_OBJECT

public:
    explicit CurrentAffairVideos(QWidget* parent = nullptr);

protected:
    QWidget* viewOf(const std::vector<QWidget*>& rows) override;
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;
};

// The daily ("type" "1") or the monthly ("type" "2") digests of the one digest list.
class CurrentAffairDigests : public CurrentAffairListPage {
    Q_OBJECT

protected:
    CurrentAffairDigests(std::string type, QString emptyText, QWidget* parent);
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;

private:
    std::string m_type;
};

class CurrentAffairDaily : public CurrentAffairDigests {
    Q_OBJECT

public:
    explicit CurrentAffairDaily(QWidget* parent = nullptr);
};

class CurrentAffairMonthly : public CurrentAffairDigests {
    Q_OBJECT

public:
    explicit CurrentAffairMonthly(QWidget* parent = nullptr);
};

// The current-affairs quizzes: the quiz list of the exam "current affairs" on the root daily-quiz
// machine, whose states name their exam; a quiz's arrow opens its questions through that machine.
class CurrentAffairQuiz : public CurrentAffairPage {
    Q_OBJECT

public:
    static constexpr const char* kExam = "current affairs";

    explicit CurrentAffairQuiz(QWidget* parent = nullptr);
    QuizQuestionsOpener* opener() const { return m_opener; }
    void load() override;

private:
    void apply(const DailyQuizState& state);

    std::shared_ptr<DailyQuizBloc> m_bloc;
    platform::Subscription m_subscription;
    QuizQuestionsOpener* m_opener = nullptr;
};

// The current-affairs PDFs: the study material of type "10".
QWidget* makeCurrentAffairPDF();

}  // namespace app
