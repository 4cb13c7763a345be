#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_question_solution.h"
#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace app {

class AnswersSummaryTab;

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
// questions of the filter section by section, each leading to its full solution.
class AnswerSummary : public QWidget {
    Q_OBJECT

public:
    struct Params {
        std::shared_ptr<const TestHelper> helper;
        std::shared_ptr<const std::vector<TestQuestionSolution>> solutions;
        std::shared_ptr<const std::vector<TestQuestionSolution>> translatedSolutions;  // or none
        std::string testId;
        std::string testSeriesId;
    };
    explicit AnswerSummary(Params params, QWidget* parent = nullptr);

    void setFilter(const QString& filter);
    void toggleTranslation();
    const QString& filter() const { return m_filter; }
    bool isTranslated() const { return m_translated; }
    bool translationOffered() const;
    // The map on show.
    const SectionQuestionsList& selectedAnswerSummary() const { return m_selected; }
    AnswersSummaryTab* list() const { return m_list; }

    static constexpr const char* kNoData = "No data available";

private:
    void rebuild();

    Params m_params;
    QString m_filter = u"Correct"_qs;
    bool m_translated = false;
    answer_summary::Maps m_maps;
    SectionQuestionsList m_selected;
    QPushButton* m_translate = nullptr;
    std::vector<QPushButton*> m_filters;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    AnswersSummaryTab* m_list = nullptr;
};

}  // namespace app
