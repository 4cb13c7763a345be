#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class QuizQuestionsOpener;
class StatePane;

// A tab of the current-affairs hub over one list of the root machine: it asks once when made, and
// draws only the states of its own list (its wait, its list or its empty text, and its failure
// with Retry), so the tabs open at once never show each other's answers.
class CurrentAffairPage : public QWidget {
    Q_OBJECT

public:
    StatePane* pane() const { return m_pane; }
    // The rows of the list shown (cards, tiles or pictures); empty otherwise.
    const std::vector<QWidget*>& rows() const { return m_rows; }
    void load();

protected:
    CurrentAffairPage(CurrentAffairsList list, QString emptyText, QWidget* parent);
    // Starts listening and asks; called by each page once it is made.
    void start();
    virtual CurrentAffairsEvent loadEvent() const = 0;
    // The rows of a loaded state of this page's list; none: the state is not a list.
    virtual std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) = 0;
    // How the rows are shown; a scrolling column unless a page says otherwise.
    virtual QWidget* viewOf(const std::vector<QWidget*>& rows);

private:
    void apply(const CurrentAffairsState& state);

    CurrentAffairsList m_list;
    QString m_emptyText;
    std::shared_ptr<CurrentAffairsBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_rows;
};

// The news pictures, one to a page: the wheel, the arrow keys and Page Up/Down turn the pages.
class CurrentAffairBytes : public CurrentAffairPage {
    Q_OBJECT

public:
    explicit CurrentAffairBytes(QWidget* parent = nullptr);

protected:
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;
    QWidget* viewOf(const std::vector<QWidget*>& rows) override;
};

class CurrentAffairVideos : public CurrentAffairPage {
    Q_OBJECT

public:
    explicit CurrentAffairVideos(QWidget* parent = nullptr);

protected:
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;
};

// The daily ("type" "1") or the monthly ("type" "2") digests of the one digest list.
class CurrentAffairDigests : public CurrentAffairPage {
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

// The current-affairs quizzes; a quiz's arrow opens its questions through the daily-quiz machine.
class CurrentAffairQuiz : public CurrentAffairPage {
    Q_OBJECT

public:
    explicit CurrentAffairQuiz(QWidget* parent = nullptr);
    QuizQuestionsOpener* opener() const { return m_opener; }

protected:
    CurrentAffairsEvent loadEvent() const override;
    std::optional<std::vector<QWidget*>> rowsOf(const CurrentAffairsState& state) override;

private:
    QuizQuestionsOpener* m_opener = nullptr;
};

// The current-affairs PDFs: the study material of type "10".
QWidget* makeCurrentAffairPDF();

}  // namespace app
