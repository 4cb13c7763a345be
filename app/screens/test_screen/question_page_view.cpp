/*
 * Shows one question of the test at a time and turns the student's taps into events for the shared
 * blocs. Paper states, translation switches and page jumps lead to rebuild(), which picks the
 * question through shownQuestion() and either refreshes the selection in place or replaces the
 * whole page. Tapping an option redraws nothing by itself: the event goes to the paper bloc, and
 * the loaded state that follows brings the new selection back through onPaper(). Pages with
 * formulas share one web view, which has to be moved off a page before that page is deleted.
 */
#include "app/screens/test_screen/question_page_view.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_paper/test_helper.h"
#include "app/models/test_paper/test_ui_type.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_run/stopwatch_widget.h"
#include "app/screens/test_screen/question_page_controller.h"
#include "app/screens/test_screen/report_test_question_dialog.h"
#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/screens/test_screen/subjective_question_input_dialog.h"
#include "app/storage/local_repo.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

namespace {

// A whole-row tap target.
class TapFrame : public QFrame {
public:
    TapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Fires only when the release is still inside the row, so a press dragged off the row cancels
    // the tap.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A field used as a button: buildPage() makes it read-only, and a tap runs the callback that opens
// the answer dialog.
class TypedAnswerField : public QLineEdit {
public:
    TypedAnswerField(std::function<void()> onTap, QWidget* parent)
        : QLineEdit(parent), m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The line edit finishes its own mouse handling before the callback opens a dialog over
        // it.
        QLineEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A null value becomes empty text; other values go through json::textForm.
QString jsonText(const nlohmann::ordered_json& value) {
    return value.is_null() ? QString() : QString::fromStdString(json::textForm(value));
}

// Only the exact text "1" switches a setting on; a missing value, "0" or "true" leaves it off.
bool configOn(const std::optional<std::string>& value) { return value == std::optional<std::string>("1"); }

// The #optionRow selector keeps the border and background on the row frame and off the labels
// inside it, so it depends on the object name set in buildPage().
QString rowStyle(bool selected) {
    return selected
               ? u"#optionRow { background: #D6E4F0; border: 1px solid #37474F; border-radius: 8px; }"_qs
               : u"#optionRow { background: #F7F9FB; border: 1px solid #DDE3E8; border-radius: 8px; }"_qs;
}

// isSubjectiveQuestion() can throw. Catching it here keeps one malformed answer from stopping a
// page build or the scan of the whole paper in paperNeedsWebView().
bool isTyped(const QuestionDetails& question) {
    try {
        return question.isSubjectiveQuestion();
    } catch (...) {
        return false;  // an answer that names no option: the options are shown
    }
}

}  // namespace

// The blocs are looked up from this widget's place in the widget tree, so the parent must already
// sit below their providers when the view is made.
QuestionPageView::QuestionPageView(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)),
      m_attempted(platform::BlocProvider::lookup<IsAttemptedBloc>(this)),
      m_numbers(platform::BlocProvider::lookup<QuestionNumberBloc>(this)),
      m_translation(platform::BlocProvider::lookup<TranslationQuestionBloc>(this)) {
    setObjectName(u"QuestionPageView"_qs);
    // Without a configuration the three switches keep their false defaults: rich text where
    // possible, numbered options and no submit button.
    if (const ConfigurationHandle config = LocalRepo::getConfiguration()) {
        m_useWebView = configOn(config->basic.WEBVIEW_IN_TEST_IOS);
        m_alphabetic = configOn(config->test.APLHABETIC_TEST_OPTIONS);
        m_submitInBottom = configOn(config->test.SHOW_SUBMIT_IN_BOTTOM);
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Reads the present state first, so a view made while the translation is already on starts in
    // the right language.
    if (const auto* translated = std::get_if<IsTranslatedState>(&m_translation->state()))
        m_translated = translated->translated;
    m_translationSubscription = m_translation->listen([this](const TranslationQuestionState& state) {
        const auto* translated = std::get_if<IsTranslatedState>(&state);
        const bool now = translated && translated->translated;
        // Any state other than IsTranslatedState counts as untranslated. Leaving early when the
        // flag is unchanged spares a needless rebuild.
        if (now == m_translated) return;
        m_translated = now;
        rebuild();
    });
    m_paperSubscription = m_papers->listen([this](const TestPaperState& state) { onPaper(state); });
    if (m_params.controller)
        connect(m_params.controller, &QuestionPageController::pageChanged, this, [this] { rebuild(); });
    // With the web view on every page needs it: its engine page loads while the paper is fetched.
    if (m_useWebView) warmFormulaPage();
    // Comes last because it builds the first page, which needs the layout, the configuration
    // switches and the translation flag set above.
    onPaper(m_papers->state());
}

QuestionPageView::~QuestionPageView() = default;

// Option 2 gives "2." when numbered; with letters on, UIHelper supplies the letter and the same
// dot follows.
QString QuestionPageView::optionLabel(std::int64_t number, bool alphabetic) {
    return (alphabetic ? UIHelper::getAlphabetFromNumber(number) : QString::number(number)) + u'.';
}

// A loaded paper is shown, an error replaces it with a message, a submission leaves the screen as
// it is, and any other state drops the paper and shows the loading page.
void QuestionPageView::onPaper(const TestPaperState& state) {
    if (const auto* loaded = std::get_if<TestPaperLoaded>(&state)) {
        // Compared before m_paper is overwritten below; afterwards the two ids would always match.
        const bool sameTest = m_paper && loaded->paper && m_paper->id == loaded->paper->id;
        m_paper = loaded->paper;
        m_error = false;
        if (m_paper && m_paper->hasTranslation.value_or(false)) m_translation->add(EnableTranslation{});
        // A stopwatch second changes only the stopwatch's own text.
        if (loaded->timeOnly && sameTest && m_page) return;
        rebuild();
        // Scanning every question is costly, so it runs only for a new paper. It follows rebuild()
        // because the first page may already have made the view, and then there is nothing to
        // warm.
        if (!sameTest && !m_keptFormulaPage && paperNeedsWebView()) warmFormulaPage();
        return;
    }
    if (const auto* error = std::get_if<TestPaperErrorState>(&state)) {
        m_error = true;
        m_errorText = error->message;
        // With the paper gone shownQuestion() returns nothing, so taps that arrive while the error
        // is shown do nothing.
        m_paper.reset();
        rebuild();
        return;
    }
    if (std::holds_alternative<TestPaperSubmission>(state)) return;  // the paper stays on screen
    m_paper.reset();
    m_error = false;
    rebuild();
}

// Joins the questions of all sections into one list, so the page index runs across section
// borders. With sections of 3 and 2 questions, page 3 is the first question of the second section.
std::optional<QuestionPageView::Shown> QuestionPageView::shownQuestion() const {
    if (!m_paper) return std::nullopt;
    std::vector<std::shared_ptr<const QuestionDetails>> original, translated;
    for (const auto& section : m_paper->testSections) {
        original.insert(original.end(), section->questions.begin(), section->questions.end());
        translated.insert(translated.end(), section->translation.begin(), section->translation.end());
    }
    // Also guards the clamp below: with no questions the upper bound would be -1, under the lower
    // bound of 0.
    if (original.empty()) return std::nullopt;
    // The translation is used only when it has as many questions as the original, because both
    // lists are read at the same index. With 5 originals and 4 translations the original text is
    // shown.
    const bool useTranslation = m_translated && translated.size() == original.size();
    const auto& list = useTranslation ? translated : original;
    const std::int64_t last = static_cast<std::int64_t>(list.size()) - 1;
    // A jump past the last page (marking the last question) stays on the last page.
    const std::int64_t index =
        std::clamp<std::int64_t>(m_params.controller ? m_params.controller->page() : 0, 0, last);
    // Both questions come along because an answer may be stored on either one; without a
    // translation they are the same object.
    return Shown{list[index], original[index], list.size(), index};
}

// When question number and text match the page on show, only the selection is redrawn, which keeps
// the widgets and the scroll position. A jump or a language switch changes the number or the text
// and so leads to a new page.
void QuestionPageView::rebuild() {
    const auto shown = shownQuestion();
    if (shown && m_page && m_pageQuestion &&
        shown->question->questionNumber == m_pageQuestion->questionNumber &&
        shown->question->question == m_pageQuestion->question) {
        // Keeps the newest object of the same question, since each loaded state may bring a new
        // one.
        m_pageQuestion = shown->question;
        refreshSelection();
        return;
    }
    if (m_page) {
        // The formula view outlives the page: the next question's content goes into it.
        if (m_formulaPage) {
            m_formulaPage->hide();
            // Qt deletes children together with their parent, so without this move the kept web
            // view would be destroyed with the page.
            m_formulaPage->setParent(this);
        }
        m_column->removeWidget(m_page);
        delete m_page;
        m_page = nullptr;
    }
    // These members describe the page just deleted. They are cleared before the next one is built,
    // so that no accessor returns a dangling pointer and refreshSelection() cannot touch old rows.
    m_rows.clear();
    m_rowNumbers.clear();
    m_typedField = nullptr;
    // Only the "on show" pointer is cleared; m_keptFormulaPage still holds the view for the next
    // page with formulas.
    m_formulaPage = nullptr;
    m_stopwatch = nullptr;
    m_submit = m_bookmark = m_report = nullptr;
    m_header = nullptr;
    m_pageQuestion.reset();
    // The error is tested first because onPaper() has dropped the paper by then, and the last
    // cases would otherwise take that for loading.
    if (m_error) {
        m_page =
            new NoData(LoadFailureView::sentenceForMessage(m_errorText), NoDataScreenType::defaultType, this);
    } else if (m_paper && m_paper->testSections.empty()) {
        m_page = new NoData(u"No Questions available"_qs, NoDataScreenType::defaultType, this);
    } else if (!shown) {
        m_page = new QWidget(this);
        auto* centre = new QVBoxLayout(m_page);
        centre->addWidget(new Loading(m_page), 0, Qt::AlignCenter);
    } else {
        buildPage(*shown);
    }
    m_column->addWidget(m_page);
}

// Builds the statistics row above a scrolling card with the question and its answers. It fills
// m_rows, m_rowNumbers or m_typedField on the way, and the final refreshSelection() draws the
// stored answer into them.
void QuestionPageView::buildPage(const Shown& shown) {
    const QuestionDetails& q = *shown.question;
    m_pageQuestion = shown.question;
    // Counts question pages only; loading, error and empty pages are left out.
    ++m_pagesBuilt;
    m_page = new QWidget(this);
    m_page->setObjectName(u"questionPage"_qs);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(10, 6, 10, 6);

    auto* stats = new QHBoxLayout;
    m_stopwatch = new StopwatchWidget(q.questionNumber, q.timeConsumed, m_params.clock, m_page);
    stats->addWidget(m_stopwatch);
    auto* divider = new QFrame(m_page);
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(u"color: #BDBDBD;"_qs);
    stats->addWidget(divider);
    // The sign is added here, so marks of "4" and "1" read "+4" and "-1".
    auto* positive = new QLabel(u"+"_qs + QString::fromStdString(q.positiveMarks), m_page);
    positive->setObjectName(u"positiveMarks"_qs);
    positive->setStyleSheet(u"color: #2E7D32; font-weight: bold;"_qs);
    auto* negative = new QLabel(u"-"_qs + QString::fromStdString(q.negativeMarks), m_page);
    negative->setObjectName(u"negativeMarks"_qs);
    negative->setStyleSheet(u"color: #C62828; font-weight: bold;"_qs);
    stats->addWidget(positive);
    stats->addWidget(negative);
    m_bookmark = new SaveQuestionStatusWidget(q, json::textOrEmpty(m_params.test, "id"),
                                              json::textOrEmpty(m_params.test, "test_series_id"), {}, m_page);
    stats->addWidget(m_bookmark);
    stats->addStretch(1);
    if (m_submitInBottom) {
        auto* submit = new QPushButton(u"Submit Test"_qs, m_page);
        submit->setObjectName(u"submitTestButton"_qs);
        submit->setStyleSheet(
            u"QPushButton { background: #D32F2F; color: white; border: none; border-radius: 6px; padding: 6px 12px; }"_qs);
        connect(submit, &QPushButton::clicked, this, [this] { openSubmission(); });
        stats->addWidget(submit);
        // Stays null when the configuration does not ask for the button.
        m_submit = submit;
    }
    auto* report = new QToolButton(m_page);
    report->setObjectName(u"reportButton"_qs);
    report->setText(u"\u26A0"_qs);
    report->setAutoRaise(true);
    report->setStyleSheet(u"color: #F9A825; font-size: 18px;"_qs);
    connect(report, &QToolButton::clicked, this, [this] { openReport(); });
    stats->addWidget(report);
    m_report = report;
    column->addLayout(stats);

    auto* scroll = new QScrollArea(m_page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: the scroll area takes ownership in setWidget() at the end of this
    // method.
    auto* card = new QWidget;
    card->setObjectName(u"questionCard"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#questionCard { background: white; border-radius: 10px; }"_qs);
    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(10);
    auto* header = new QHBoxLayout;
    // The total covers all sections, as in "Question: 7/25".
    m_header = new QLabel(
        u"Question: "_qs + QString::number(q.questionNumber) + u"/"_qs + QString::number(shown.count), card);
    m_header->setObjectName(u"questionHeader"_qs);
    m_header->setStyleSheet(u"font-weight: bold;"_qs);
    header->addWidget(m_header);
    header->addStretch(1);
    // Qt reads a single & in button text as a shortcut marker, so the doubled one is needed to
    // show "Mark & Next".
    auto* mark = new QPushButton(u"Mark && Next"_qs, card);
    mark->setObjectName(u"markAndNext"_qs);
    mark->setFlat(true);
    mark->setCursor(Qt::PointingHandCursor);
    mark->setStyleSheet(u"QPushButton { color: #1565C0; border: none; text-decoration: underline; }"_qs);
    connect(mark, &QPushButton::clicked, this, [this] { markAndNext(); });
    header->addWidget(mark);
    body->addLayout(header);

    const bool typed = isTyped(q);
    // One fragment that needs the web view moves the heading, directive, question, pictures and
    // options into it together; fragments are not split between the two ways of drawing.
    if (pageNeedsWebView(q, typed)) {
        buildFormulaPage(q, typed, card, body);
    } else {
        // Adds one piece of HTML as its own widget. Only the question text is passed as
        // interactive.
        auto addFragment = [&](const std::string& html, bool interactive) {
            TestHtmlWidgetSelector::Params fragment;
            fragment.html = QString::fromStdString(html);
            fragment.useWebView = m_useWebView;
            fragment.isInteractive = interactive;
            body->addWidget(new TestHtmlWidgetSelector(std::move(fragment), card));
        };
        if (!q.questionHeading.empty()) addFragment(q.questionHeading, false);
        if (q.directive && !q.directive->empty()) addFragment(*q.directive, false);
        addFragment(q.question, true);
        for (const std::string* link : {&q.imageLink1, &q.imageLink2, &q.imageLink3}) {
            if (link->empty()) continue;
            ImageBuilder::Params picture;
            picture.photo = QString::fromStdString(*link);
            picture.fit = BoxFit::contain;
            picture.aspectRatio = 16.0 / 9.0;
            body->addWidget(new ImageBuilder(picture, card));
        }
    }

    if (typed) {
        auto* row = new QHBoxLayout;
        auto* field = new TypedAnswerField([this] { openTypedAnswer(); }, card);
        field->setObjectName(u"typedAnswerField"_qs);
        // The answer is not edited in place: a tap opens the input dialog, and the stored value
        // returns through refreshSelection().
        field->setReadOnly(true);
        field->setPlaceholderText(u"Write your answer"_qs);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        row->addWidget(field, 1);
        auto* edit = new QLabel(u"\u270E"_qs, card);
        edit->setObjectName(u"typedAnswerEdit"_qs);
        row->addWidget(edit);
        body->addLayout(row);
        m_typedField = field;
    } else if (!m_formulaPage) {
        // Reached only for rich-text pages, as buildFormulaPage() has already filled the rows
        // otherwise. Rows, row numbers and q.options must keep one order, because taps and redraws
        // use the same k for all three.
        for (std::size_t k = 0; k < q.options.size(); ++k) {
            const Option& option = *q.options[k];
            auto* frame = new TapFrame([this, k] { tapOption(k); }, card);
            frame->setObjectName(u"optionRow"_qs);
            auto* line = new QHBoxLayout(frame);
            line->setContentsMargins(10, 8, 10, 8);
            const QString label = optionLabel(option.optionNumber, m_alphabetic);
            auto* labelView = new QLabel(label, frame);
            // The label, text and picture let the mouse through, so a press anywhere in the row
            // lands on the TapFrame below them.
            labelView->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(labelView, 0, Qt::AlignTop);
            TestHtmlWidgetSelector::Params text;
            text.html = jsonText(option.option) + u"."_qs;
            auto* selector = new TestHtmlWidgetSelector(std::move(text), frame);
            selector->setAttribute(Qt::WA_TransparentForMouseEvents);
            for (QWidget* child : selector->findChildren<QWidget*>())
                child->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(selector, 1);
            if (!option.optionImage.empty()) {
                ImageBuilder::Params picture;
                picture.photo = QString::fromStdString(option.optionImage);
                picture.fit = BoxFit::fill;
                picture.width = 90;
                picture.height = 60;
                auto* image = new ImageBuilder(picture, frame);
                image->setAttribute(Qt::WA_TransparentForMouseEvents);
                line->addWidget(image);
            }
            body->addWidget(frame);
            // The false is only a start value; refreshSelection() sets the real one before this
            // method returns.
            m_rows.push_back({label, false, frame});
            m_rowNumbers.push_back(option.optionNumber);
        }
    }
    body->addStretch(1);
    scroll->setWidget(card);
    column->addWidget(scroll, 1);
    refreshSelection();
}

// Redraws the stored answer on the existing page without building widgets. It needs the rows or
// the typed field of the current page to be in place.
void QuestionPageView::refreshSelection() {
    const auto shown = shownQuestion();
    if (!shown) return;
    const QuestionDetails& q = *shown->question;
    const QuestionDetails& o = *shown->original;
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        // A row counts as selected when either language version has the option selected, so an
        // answer survives a language switch. The size checks cover versions with different numbers
        // of options.
        const bool selected = (k < q.options.size() && q.options[k]->selected) ||
                              (k < o.options.size() && o.options[k]->selected);
        m_rows[k].selected = selected;
        // On a formula page each row's widget is the whole web view, so the selection is sent by
        // row index; a style sheet there would hit the entire page.
        if (m_formulaPage)
            m_formulaPage->setOptionSelected(static_cast<int>(k), selected);
        else
            m_rows[k].row->setStyleSheet(rowStyle(selected));
    }
    if (m_typedField) {
        // The version on show is asked first, then the original, so an answer stored only on the
        // original still appears after switching to the translation.
        std::shared_ptr<const Option> stored = q.isAnswered();
        if (!stored) stored = o.isAnswered();
        m_typedField->setText(stored ? jsonText(stored->optionval) : QString());
        // The pencil is found by its object name beside the field, and shows only once there is an
        // answer to edit.
        if (auto* edit = m_typedField->parentWidget()->findChild<QLabel*>(u"typedAnswerEdit"_qs))
            edit->setVisible(stored != nullptr);
    }
}

// Tests each text the page would draw. Options of a typed question are left out because they are
// not drawn, so a formula found only there does not call for the web view.
bool QuestionPageView::pageNeedsWebView(const QuestionDetails& q, bool typed) const {
    auto needs = [this](const QString& html) {
        return TestHtmlWidgetSelector::needsWebView(html, m_useWebView);
    };
    if (needs(QString::fromStdString(q.questionHeading)) || needs(QString::fromStdString(q.question)) ||
        (q.directive && needs(QString::fromStdString(*q.directive))))
        return true;
    if (typed) return false;
    for (const auto& option : q.options)
        if (needs(jsonText(option->option))) return true;
    return false;
}

// Looks at both languages, since the student may switch at any time, and skips null entries. It
// stops at the first question that needs the view.
bool QuestionPageView::paperNeedsWebView() const {
    if (!m_paper) return false;
    auto any = [this](const std::vector<std::shared_ptr<const QuestionDetails>>& questions) {
        return std::any_of(questions.begin(), questions.end(),
                           [this](const auto& q) { return q && pageNeedsWebView(*q, isTyped(*q)); });
    };
    return std::any_of(m_paper->testSections.begin(), m_paper->testSections.end(), [&](const auto& section) {
        return any(section->questions) || any(section->translation);
    });
}

// The view for the pages with formulas, made before the first of them: its engine page, the
// renderer and its script load while the student reads the questions before it, so the first
// formula question only puts its content in (setHtml). Hidden until a page takes it.
void QuestionPageView::warmFormulaPage() {
    // Both the constructor and onPaper() may ask for the view; the second request finds it and
    // does nothing.
    if (m_keptFormulaPage) return;
    // Starts empty and belongs to this widget rather than to a page, so page changes do not
    // destroy it.
    m_keptFormulaPage = makeFormulaPage(QString(), this);
    m_keptFormulaPage->hide();
}

TestHtmlLoader* QuestionPageView::makeFormulaPage(const QString& html, QWidget* parent) {
    auto* view = new TestHtmlLoader(html, u"transparent"_qs, parent);
    view->setObjectName(u"questionFormulaPage"_qs);
    // Connected once when the view is made, so it serves each page the view is moved to; the index
    // is looked up in the rows of the page on show.
    connect(view, &TestHtmlLoader::optionTapped, this, [this](int index) {
        // m_formulaPage is null while a rich-text page is shown, so a late tap from the hidden
        // view is dropped, as is an index outside the current rows.
        if (m_formulaPage && index >= 0 && static_cast<std::size_t>(index) < m_rows.size())
            tapOption(static_cast<std::size_t>(index));
    });
    return view;
}

// Puts the parts in the same order as the rich-text page, so a question reads alike in both forms.
// Empty headings, directives and picture links add nothing.
QString QuestionPageView::formulaPageHtml(const QuestionDetails& q, bool typed, bool alphabetic) {
    auto fragment = [](const std::string& html) {
        return u"<div class=\"velmora-fragment\">"_qs +
               TestHtmlWidgetSelector::processHtml(QString::fromStdString(html)) + u"</div>"_qs;
    };
    QString html;
    if (!q.questionHeading.empty()) html += fragment(q.questionHeading);
    if (q.directive && !q.directive->empty()) html += fragment(*q.directive);
    html += fragment(q.question);
    for (const std::string* link : {&q.imageLink1, &q.imageLink2, &q.imageLink3})
        if (!link->empty()) html += TestHtmlLoader::pictureHtml(QString::fromStdString(*link));
    // The typed-answer field is a Qt widget that buildPage() places below the web view, so the
    // HTML ends here.
    if (typed) return html;
    // Rows are drawn chosen once the page is in (refreshSelection): the page's text, and so its
    // kept height, stays the same whatever the student chose.
    for (std::size_t k = 0; k < q.options.size(); ++k) {
        const Option& option = *q.options[k];
        // The row carries its position k, not the option's number: the third option is 2 whatever
        // its number. The same index comes back in optionTapped and goes out in
        // setOptionSelected().
        html += TestHtmlLoader::optionRowHtml(
            static_cast<int>(k), optionLabel(option.optionNumber, alphabetic),
            TestHtmlWidgetSelector::processHtml(jsonText(option.option) + u"."_qs), false,
            QString::fromStdString(option.optionImage));
    }
    return html;
}

// Every fragment of the page in one web view: the engine lays out and renders the formulas of the
// question and its options in one page and reports one height, where a view per fragment made the
// page grow in steps for a few hundred milliseconds. The view and its page are made once, mostly
// ahead of the first such question (warmFormulaPage); every such question then replaces the page's
// content, so it needs neither a new view nor a new page load with the renderer and its fonts.
void QuestionPageView::buildFormulaPage(const QuestionDetails& q, bool typed, QWidget* card,
                                        QVBoxLayout* body) {
    const QString html = formulaPageHtml(q, typed, m_alphabetic);
    // The pointer is a QPointer and turns null if the view is ever destroyed, in which case the
    // branch below makes a new one.
    if (m_keptFormulaPage) {
        m_formulaPage = m_keptFormulaPage;
        m_formulaPage->setParent(card);
        m_formulaPage->setHtml(html);
    } else {
        m_formulaPage = makeFormulaPage(html, card);
        // A view first made for a page is kept as well, and rebuild() moves it to safety before
        // that page goes.
        m_keptFormulaPage = m_formulaPage;
    }
    if (!typed)
        for (const auto& option : q.options) {
            // The rows exist only as HTML, so each entry points at the shared view; the entries
            // still have to follow q.options, as the tap index refers to them.
            m_rows.push_back(
                {optionLabel(option->optionNumber, m_alphabetic), option->selected, m_formulaPage});
            m_rowNumbers.push_back(option->optionNumber);
        }
    body->addWidget(m_formulaPage);
    // Qt hides a widget when its parent changes, and the kept view was hidden before, so it must
    // be shown explicitly.
    m_formulaPage->show();
}

std::vector<QuestionPageView::OptionRow> QuestionPageView::optionRows() const { return m_rows; }

TestHtmlLoader* QuestionPageView::keptFormulaPage() const { return m_keptFormulaPage; }

// Empty while a loading, error or empty page is shown.
QString QuestionPageView::headerText() const { return m_header ? m_header->text() : QString(); }

void QuestionPageView::showMessage(const QString& text) { UIHelper::showMessage(this, text); }

// Sends the change to the blocs and leaves m_rows alone; the row is redrawn when the updated paper
// arrives.
void QuestionPageView::tapOption(std::size_t row) {
    const auto shown = shownQuestion();
    // Prefers the paper the bloc holds now, so the limit below is checked against its current
    // answers; the paper on show is the fallback.
    const auto paper = m_papers->currentPaper() ? m_papers->currentPaper() : m_paper;
    if (!shown || !paper || row >= m_rows.size()) return;
    const std::int64_t number = shown->question->questionNumber;
    // Checked before any event is added, so a refused tap leaves the stored answers untouched.
    // With maxQuestion at 5 the message reads "Please attempt only 5 questions in this section".
    if (const auto section = TestHelper::getTestSectionFromCurrentQuestion(number, *paper);
        section && TestHelper::isMaxQuestionAttempted(number, *section, *paper)) {
        showMessage(u"Please attempt only "_qs + QString::number(section->maxQuestion) +
                    u" questions in this section"_qs);
        return;
    }
    // Sends the option's own number, not its row, together with the opposite of the drawn state: a
    // tap on a selected row asks for it to be unselected.
    m_papers->add(UpdateOptionEvent{number, m_rowNumbers[row], !m_rows[row].selected, 2, std::nullopt});
    m_attempted->add(MarkQuestionAsAttempted{number, true});
}

// Marks the current question, then moves the pager and the question number on together.
void QuestionPageView::markAndNext() {
    const auto shown = shownQuestion();
    const auto paper = m_papers->currentPaper() ? m_papers->currentPaper() : m_paper;
    if (!shown || !paper) return;
    // The bloc counts questions from 1 while pages count from 0, so question n sits on page n - 1.
    const std::int64_t n = m_numbers->state().currQuestionNumber;
    // Comes before the mark, so when a restricted test refuses to leave the section the question
    // stays unmarked too.
    if (TestHelper::isTestRestricted(paper->time) && TestHelper::isSectionChanged(n, true, *paper)) {
        showMessage(QString::fromUtf8(kSectionMessage));
        return;
    }
    m_papers->add(UpdateQuestionStateEvent{n, 3});
    // The last question is marked and stays on screen.
    if (n >= static_cast<std::int64_t>(shown->count)) return;
    // Page n holds question n + 1. From question 4 the pager jumps to page 4 and the number
    // becomes 5; both must move, or later taps on Mark & Next would act on a question other than
    // the one shown.
    if (m_params.controller) m_params.controller->jumpToPage(n);
    m_numbers->add(UpdateCurrentQuestionNumberEvent{n + 1});
}

void QuestionPageView::openTypedAnswer() {
    const auto shown = shownQuestion();
    if (!shown) return;
    // Same order as in refreshSelection(), so the dialog opens with the text the field shows.
    std::shared_ptr<const Option> stored = shown->question->isAnswered();
    if (!stored) stored = shown->original->isAnswered();
    // A missing ui_type is passed as nullopt rather than as empty text; only the ctet type gives
    // text mode.
    const bool textMode =
        TestUITypes::fromValue(json::member(m_params.test, "ui_type")
                                   ? std::optional<std::string>(json::textOrEmpty(m_params.test, "ui_type"))
                                   : std::nullopt) == TestUIType::ctet;
    // Passes the page index, counted from 0, not the question number.
    SubjectiveQuestionInputDialog::open(this, stored ? jsonText(stored->optionval) : QString(), shown->index,
                                        textMode);
}

void QuestionPageView::openReport() {
    const auto shown = shownQuestion();
    if (!shown || !m_paper) return;
    // Reports the version on show, so with the translation on the dialog gets the translated
    // question.
    ReportTestQuestionDialog::open(this, *shown->question, m_paper->id);
}

void QuestionPageView::openSubmission() {
    ConfirmSubmissionDialogBox::open(
        this, ConfirmSubmissionDialogBox::paramsOf(m_params.test, m_params.subjectId, false));
}

}  // namespace app
