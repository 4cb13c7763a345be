#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"
#include "platform/bloc/subscription.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace app {

class LazyListView;
class SaveQuestionStatusWidget;
class SavedQuestionsBloc;

// One question of the answer summary: its number and outcome mark over a divider, then a card
// with the bookmark, the section title, the question and, where the test shows solutions,
// "See Full Solution".
class SolutionQuestionCard : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::string sectionTitle;
        std::shared_ptr<const QuestionDetails> question;
        AnswerSummaryType type = AnswerSummaryType::correct;
        bool webViewInTest = false;
        std::string testId;
        std::string testSeriesId;
        bool showsSolutionButton = true;
        std::function<void()> seeFullSolution;
    };
    explicit SolutionQuestionCard(Params params, QWidget* parent = nullptr);

    // Draws the bookmark again from the app's saved list; one whose toggle is under way keeps
    // its own look. Nothing else of the card is made again.
    void refreshBookmark();
    SaveQuestionStatusWidget* bookmark() const { return m_bookmark; }
    // The outcome mark by type: a tick, a cross or a minus.
    static QString outcomeMark(AnswerSummaryType type);

    static constexpr const char* kSeeFullSolution = "See Full Solution";

private:
    SaveQuestionStatusWidget* makeBookmark();

    Params m_params;
    QHBoxLayout* m_top = nullptr;
    SaveQuestionStatusWidget* m_bookmark = nullptr;
};

namespace answer_summary {

// Appends the source's sections to the target: a section the target lacks comes as a copy, one it
// has gets the source's questions after its own.
void mergeMap(SectionQuestionsList& target, const SectionQuestionsList& source);
std::size_t getTotalListItems(const SectionQuestionsList& map);

// The maps of a filter ("Correct", "Incorrect", "Unattempted"; anything else: all three merged),
// of the first paper and of its translation.
struct Maps {
    AnswerSummaryType type = AnswerSummaryType::correct;
    SectionQuestionsList primary;
    SectionQuestionsList translated;
};
Maps mapsFor(const TestHelper& helper, const QString& filter);
// The translation can be switched on only when it covers every question of the filter.
inline bool offersTranslation(const Maps& maps) {
    const std::size_t total = getTotalListItems(maps.primary);
    return total > 0 && total == getTotalListItems(maps.translated);
}

}  // namespace answer_summary

// The one-page result's answers: "Solutions", the translation switch, the three filters, and the
// questions of the filter section by section as cards, each leading to its full solution. The
// cards' bookmarks follow the saved questions' machine.
class AnswerSummary : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::shared_ptr<const TestHelper> helper;
        std::shared_ptr<const std::vector<TestQuestionSolution>> solutions;
        std::shared_ptr<const std::vector<TestQuestionSolution>> translatedSolutions;  // or none
        std::string testId;
        std::string testSeriesId;
        nlohmann::ordered_json test;  // its "show_solutions" "0" hides the cards' solution button
        bool webViewInTest = false;
    };
    explicit AnswerSummary(Params params, QWidget* parent = nullptr);

    void setFilter(const QString& filter);
    void toggleTranslation();
    const QString& filter() const { return m_filter; }
    bool isTranslated() const { return m_translated; }
    bool translationOffered() const;
    // The map on show.
    const SectionQuestionsList& selectedAnswerSummary() const { return m_selected; }
    // The cards of the map on show, made only while in view; null when nothing is listed.
    LazyListView* list() const { return m_list; }
    int cardCount() const { return static_cast<int>(m_items.size()); }
    // The cards that exist now.
    std::vector<SolutionQuestionCard*> liveCards() const;
    // Pushes the full solution of the card at `position`, paging through its section.
    void openSolution(int position);

    static constexpr const char* kNoData = "No data available";

private:
    struct Item {
        std::size_t section = 0;
        std::size_t question = 0;
    };
    void rebuild();
    QWidget* buildCard(QWidget* parent, int position);
    void followSavedQuestions();

    Params m_params;
    QString m_filter = u"Correct"_qs;
    bool m_translated = false;
    answer_summary::Maps m_maps;
    SectionQuestionsList m_selected;
    QPushButton* m_translate = nullptr;
    std::vector<QPushButton*> m_filters;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    LazyListView* m_list = nullptr;
    std::vector<Item> m_items;  // into m_selected
    std::shared_ptr<SavedQuestionsBloc> m_savedQuestions;
    platform::Subscription m_savedSubscription;
};

}  // namespace app
