#pragma once

#include <QWidget>
#include <set>
#include <vector>

#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"

namespace app {

class LazyListView;

// One outcome's answers, section by section: a tile per section that has questions, which opens
// to list them, each with "See Full Solution". Rows are made only while on screen, so a long
// paper holds question views (and web views) only for what is visible.
class AnswersSummaryTab : public QWidget {
    Q_OBJECT

public:
    AnswersSummaryTab(SectionQuestionsList sections, AnswerSummaryType type, SolutionSet solutions,
                      QWidget* parent = nullptr);

    LazyListView* list() const { return m_list; }
    bool usesWebView() const { return m_webView; }
    // Opens or closes the tile of the section at `section` (counting only tiles shown).
    void setExpanded(int section, bool expanded);
    bool isExpanded(int section) const { return m_expanded.contains(section); }
    int tileCount() const { return static_cast<int>(m_sections.size()); }
    // Pushes the full solution of that question.
    void openSolution(int section, int question);

    static constexpr const char* kSeeFullSolution = "See Full Solution";

private:
    struct Item {
        int section = 0;
        int question = -1;  // -1: the section's tile
    };
    void rebuildItems();
    QWidget* buildItem(QWidget* parent, int position);
    QWidget* buildTile(QWidget* parent, int section);
    QWidget* buildQuestion(QWidget* parent, int section, int question);

    SectionQuestionsList m_sections;  // only those with questions
    AnswerSummaryType m_type;
    SolutionSet m_solutions;
    bool m_webView = false;
    std::set<int> m_expanded;
    std::vector<Item> m_items;
    LazyListView* m_list = nullptr;
};

}  // namespace app
