#pragma once

#include <QWidget>
#include <vector>

#include "app/screens/test_result/answer_summary_type.h"
#include "app/screens/test_result/solution_set.h"

class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace app {

// The full solution of a section's questions, a page each: the question, its options framed
// right and wrong, the solution's texts, pictures and video. A page is built when it is first
// shown; the pages' area takes the height of the page on show.
class ShowSolution : public QWidget {
    Q_OBJECT

public:
    ShowSolution(TestAnswerSection::Questions questions, int index, AnswerSummaryType type,
                 SolutionSet solutions, QWidget* parent = nullptr);

    int currentIndex() const { return m_index; }
    int pageCount() const { return static_cast<int>(m_questions.size()); }
    QWidget* page(int index) const;
    QPushButton* prevButton() const { return m_prev; }
    QPushButton* nextButton() const { return m_next; }
    bool usesWebView() const { return m_webView; }

    void next();
    void previous();

    static constexpr int kPageMs = 100;

private:
    void showPage(int index);
    QWidget* buildPage(int index);

    TestAnswerSection::Questions m_questions;
    AnswerSummaryType m_type;
    SolutionSet m_solutions;
    bool m_webView = false;
    int m_index = 0;
    std::vector<QWidget*> m_pages;
    QVBoxLayout* m_pageColumn = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QVariantAnimation* m_slide = nullptr;
};

}  // namespace app
