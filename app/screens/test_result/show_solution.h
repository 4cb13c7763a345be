#pragma once

#include <QWidget>
#include <vector>

#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"

class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace app {

class TestHtmlLoader;

// The full solution of a section's questions, a page each: the question, its options framed
// right and wrong, the solution's texts, pictures and video. A page is built when it is first
// shown; the pages' area takes the height of the page on show. A page with formulas (or every
// page, with the web view switched on) shows its texts in one formula view, the screen's one: it
// moves to the page shown, taken ready when the screen opens and given back when it closes.
class ShowSolution : public QWidget {
    Q_OBJECT

public:
    ShowSolution(TestAnswerSection::Questions questions, int index, AnswerSummaryType type,
                 SolutionSet solutions, QWidget* parent = nullptr);
    ~ShowSolution() override;

    int currentIndex() const { return m_index; }
    int pageCount() const { return static_cast<int>(m_questions.size()); }
    QWidget* page(int index) const;
    QPushButton* prevButton() const { return m_prev; }
    QPushButton* nextButton() const { return m_next; }
    bool usesWebView() const { return m_webView; }
    // The formula view, on the page that shows it; null while no page needed one.
    TestHtmlLoader* formulaView() const { return m_formulaView; }
    // The texts of a page in its formula view: question, options framed, solution heading and text.
    static QString formulaPageHtml(const QuestionDetails& question, const TestQuestionSolution* row);

    void next();
    void previous();

    static constexpr int kPageMs = 100;

private:
    void showPage(int index);
    QWidget* buildPage(int index);
    bool pageNeedsFormulaView(int index) const;

    TestAnswerSection::Questions m_questions;
    AnswerSummaryType m_type;
    SolutionSet m_solutions;
    bool m_webView = false;
    int m_index = 0;
    std::vector<QWidget*> m_pages;
    std::vector<QWidget*> m_formulaSlots;  // per page: where its formula view goes, or null
    TestHtmlLoader* m_formulaView = nullptr;
    QVBoxLayout* m_pageColumn = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QVariantAnimation* m_slide = nullptr;
};

}  // namespace app
