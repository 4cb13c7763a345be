#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/blocs/test_run/quilo_timer.h"
#include "app/blocs/test_run/test_paper_state.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace app {

class IsAttemptedBloc;
class QuestionNumberBloc;
class QuestionPageController;
class StopwatchWidget;
class TestHtmlLoader;
class TestPaperBloc;

// The middle of the test screen: the question on the current page with its statistics row, its
// texts and pictures, and its options or typed-answer field. Only the shown page exists; the
// test engine's per-second time updates change nothing here but the stopwatch's own text.
class QuestionPageView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QuestionPageController* controller = nullptr;
        nlohmann::ordered_json test;  // the TestTitleData
        std::string subjectId;
        QuiloTimer::Clock clock = QuiloTimer::steadyClock();
    };

    static constexpr const char* kSectionMessage =
        "You cannot switch to another section before submitting this section";

    explicit QuestionPageView(Params params, QWidget* parent = nullptr);
    ~QuestionPageView() override;

    // One option row: its label and whether it is drawn selected.
    struct OptionRow {
        QString label;
        bool selected = false;
        QWidget* row = nullptr;
    };
    std::vector<OptionRow> optionRows() const;
    // The typed-answer field, or null when the question has options.
    QLineEdit* typedField() const { return m_typedField; }
    QString headerText() const;
    QWidget* page() const { return m_page; }
    int pagesBuilt() const { return m_pagesBuilt; }
    bool usesWebView() const { return m_useWebView; }
    // The one web view that holds every fragment of a page with formulas (or of every page when
    // the web view is switched on); null for a page in rich text. It is made once and kept from
    // question to question of the paper (hidden while a page in rich text is shown).
    TestHtmlLoader* formulaPage() const { return m_formulaPage; }
    // That view, shown or not: a paper with formulas (or the web view switched on) makes it at
    // once, before the page that shows it.
    TestHtmlLoader* keptFormulaPage() const;
    StopwatchWidget* stopwatch() const { return m_stopwatch; }
    QWidget* submitButton() const { return m_submit; }
    QWidget* bookmark() const { return m_bookmark; }
    QWidget* reportButton() const { return m_report; }

    // Taps, as the student makes them on the shown page.
    void tapOption(std::size_t row);
    void markAndNext();
    void openTypedAnswer();
    void openReport();
    void openSubmission();

    // Label of option `number`: letters where the configuration asks for them, else the number.
    // The page of a question with formulas as its one web view shows it: heading, directive,
    // question, pictures and the option rows (none for a typed answer).
    static QString formulaPageHtml(const QuestionDetails& q, bool typed, bool alphabetic);
    static QString optionLabel(std::int64_t number, bool alphabetic);

private:
    struct Shown {
        std::shared_ptr<const QuestionDetails> question;  // from the list shown
        std::shared_ptr<const QuestionDetails> original;  // the untranslated one at the same index
        std::size_t count = 0;
        std::int64_t index = 0;
    };

    void onPaper(const TestPaperState& state);
    void rebuild();
    void buildPage(const Shown& shown);
    bool pageNeedsWebView(const QuestionDetails& q, bool typed) const;
    bool paperNeedsWebView() const;
    void buildFormulaPage(const QuestionDetails& q, bool typed, QWidget* card, QVBoxLayout* body);
    void warmFormulaPage();
    TestHtmlLoader* makeFormulaPage(const QString& html, QWidget* parent);
    void refreshSelection();
    std::optional<Shown> shownQuestion() const;
    void showMessage(const QString& text);

    Params m_params;
    bool m_useWebView = false;
    bool m_alphabetic = false;
    bool m_submitInBottom = false;
    std::shared_ptr<TestPaperBloc> m_papers;
    std::shared_ptr<IsAttemptedBloc> m_attempted;
    std::shared_ptr<QuestionNumberBloc> m_numbers;
    std::shared_ptr<TranslationQuestionBloc> m_translation;
    platform::Subscription m_paperSubscription;
    platform::Subscription m_translationSubscription;
    std::shared_ptr<const TestAnswerPaper> m_paper;
    bool m_error = false;
    QString m_errorText;
    bool m_translated = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_page = nullptr;
    std::shared_ptr<const QuestionDetails> m_pageQuestion;  // the question the page was built for
    std::vector<OptionRow> m_rows;
    std::vector<std::int64_t> m_rowNumbers;
    QLineEdit* m_typedField = nullptr;
    TestHtmlLoader* m_formulaPage = nullptr;
    QPointer<TestHtmlLoader> m_keptFormulaPage;  // the view, kept while pages are rebuilt
    StopwatchWidget* m_stopwatch = nullptr;
    QWidget* m_submit = nullptr;
    QWidget* m_bookmark = nullptr;
    QWidget* m_report = nullptr;
    QLabel* m_header = nullptr;
    int m_pagesBuilt = 0;
};

}  // namespace app
