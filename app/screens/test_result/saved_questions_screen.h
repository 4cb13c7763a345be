#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <set>

#include "app/blocs/test_run/saved_questions_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QVBoxLayout;

namespace app {

class StatePane;

namespace saved_practice {

// The option numbers an answer names: "3", or several ("1,3") — each of them is right.
std::set<int> rightOptions(const std::string& answer);

// How an option card looks once the question is answered (`selected` 0: not answered).
enum class OptionLook { plain, right, wrong };
OptionLook optionLook(int option, int selected, const std::set<int>& right);

}  // namespace saved_practice

// The student's saved questions, loaded once when the screen is made; bookmarks taken off here
// or elsewhere leave the list.
class SavedQuestionsScreen : public QWidget {
    Q_OBJECT

public:
    explicit SavedQuestionsScreen(QString title = u"Saved Questions"_qs,
                                  std::shared_ptr<SavedQuestionsBloc> bloc = nullptr,
                                  QWidget* parent = nullptr);

    const SavedQuestionList& questions() const { return m_questions; }
    StatePane* pane() const { return m_pane; }
    void openQuestion(int index);

private:
    void apply(const SavedQuestionsState& state);
    void showList();
    void showNone();

    QString m_title;
    std::shared_ptr<SavedQuestionsBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    SavedQuestionList m_questions;
};

// Practice on saved questions: pick an option and see whether it was right, with the solution.
class SavedQuestionPage : public QWidget {
    Q_OBJECT

public:
    SavedQuestionPage(SavedQuestionList questions, int index, QWidget* parent = nullptr);

    int index() const { return m_index; }
    bool answered() const { return m_selected != 0; }
    void pick(int option);
    void back();
    void clear();
    void forward();
    void submit();
    // The looks of the options on show, in order.
    std::vector<saved_practice::OptionLook> looks() const;
    bool solutionShown() const { return m_solution != nullptr; }

private:
    void rebuild();
    void close();

    SavedQuestionList m_questions;
    int m_index = 0;
    int m_selected = 0;
    std::set<int> m_right;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_solution = nullptr;
};

}  // namespace app
