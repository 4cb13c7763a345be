#pragma once

#include <QWidget>
#include <set>
#include <vector>

#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"

namespace app {

class LazyListView;
class TestHtmlLoader;

// One outcome's answers, section by section: a tile per section that has questions, which opens
// to list them, each with "See Full Solution". In rich text the rows are made only while on
// screen. With formulas in its questions, or the web view switched on, the whole tab is one page
// of one formula view (taken ready, and a second made ready for the solutions it leads to).
class AnswersSummaryTab : public QWidget {
    Q_OBJECT

public:
    AnswersSummaryTab(SectionQuestionsList sections, AnswerSummaryType type, SolutionSet solutions,
                      QWidget* parent = nullptr);
    ~AnswersSummaryTab() override;

    // The rows in rich text; null when the tab is one formula page.
    LazyListView* list() const { return m_list; }
    // The tab as one formula page; null in rich text.
    TestHtmlLoader* formulaPage() const { return m_page; }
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
    bool needsFormulaPage() const;
    QString pageHtml();
    void onPageTap(int tap);

    SectionQuestionsList m_sections;  // only those with questions
    AnswerSummaryType m_type;
    SolutionSet m_solutions;
    bool m_webView = false;
    std::set<int> m_expanded;
    std::vector<Item> m_items;
    LazyListView* m_list = nullptr;
    TestHtmlLoader* m_page = nullptr;
    std::vector<Item> m_taps;  // what each tap index of the page opens
    bool m_solutionViewAsked = false;
};

}  // namespace app
