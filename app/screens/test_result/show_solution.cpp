/*
 * Pages through full solutions, building each page on demand. The constructor lays out the frame,
 * pager and fade, then calls showPage, which next() and previous() also use. showPage gets a
 * missing page from buildPage, which either lays out separate text widgets or leaves an empty slot
 * in m_formulaSlots; showPage then moves the shared formula view into that slot. So buildPage has
 * to run before the slot is read. Solution rows are matched by question id, while right options
 * are matched by their position.
 */
#include "app/screens/test_result/show_solution.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/screens/test_result/html_view_choice.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_openers.h"
#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_screen/report_test_question_dialog.h"
#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/question/ready_formula_view.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

namespace {

QPushButton* solutionPagerButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        u"QPushButton { background: #1E1E1E; color: white; border-radius: 16px; padding: 8px 22px; }"
        "QPushButton:focus { border: 2px solid #088EFF; }"_qs);
    return button;
}

// A text in rich text (pages with formulas show theirs in the formula view).
QWidget* solutionHtml(const std::string& html, QWidget* parent) {
    TestHtmlWidgetSelector::Params params;
    params.html = QString::fromStdString(html);
    params.backgroundColor = u"transparent"_qs;
    return new TestHtmlWidgetSelector(std::move(params), parent);
}

// The option's optionval wins, and its option field is used only when that gives empty text. Both
// page layouts and the formula check go through here, so they agree on the text.
QString optionHtml(const Option& option) {
    const QString value = result_rules::valueText(option.optionval);
    return value.isEmpty() ? result_rules::valueText(option.option) : value;
}

// An absent text and an empty one count the same, so neither adds a block to the page.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

QString fragmentHtml(const std::string& html) {
    return u"<div class=\"velmora-fragment\">"_qs +
           TestHtmlWidgetSelector::processHtml(QString::fromStdString(html)) + u"</div>"_qs;
}

}  // namespace

ShowSolution::ShowSolution(TestAnswerSection::Questions questions, int index, AnswerSummaryType type,
                           SolutionSet solutions, QWidget* parent)
    : QWidget(parent),
      m_questions(std::move(questions)),
      m_type(type),
      m_solutions(std::move(solutions)),
      m_webView(htmlViewChoice()) {
    setObjectName(u"ShowSolution"_qs);
    // Both lists get one null entry per question and keep that size, so a question's index is
    // valid in each. Null in m_pages means the page is not built yet.
    m_pages.assign(m_questions.size(), nullptr);
    m_formulaSlots.assign(m_questions.size(), nullptr);
    // An index out of range goes to the nearest page: with 5 questions, 7 becomes 4 and -2 becomes
    // 0. The empty list is handled first because clamp needs an upper bound no lower than the
    // lower one, and here it would be -1.
    m_index = m_questions.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_questions.size()) - 1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 12, 14, 16);
    column->setSpacing(12);
    column->addWidget(ResultCard::heading(u"Full Solution"_qs, content));
    auto* pages = new QWidget(content);
    pages->setObjectName(u"solutionPages"_qs);
    m_pageColumn = new QVBoxLayout(pages);
    m_pageColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pages);
    // With exactly one question there is nothing to page to, so m_prev and m_next stay null and
    // prevButton() and nextButton() return null. With no questions the buttons exist, but the
    // bounds checks in next() and previous() make them do nothing.
    if (m_questions.size() != 1) {
        auto* row = new QHBoxLayout;
        m_prev = solutionPagerButton(u"Prev"_qs, content);
        m_next = solutionPagerButton(u"Next"_qs, content);
        connect(m_prev, &QPushButton::clicked, this, &ShowSolution::previous);
        connect(m_next, &QPushButton::clicked, this, &ShowSolution::next);
        row->addWidget(m_prev);
        row->addStretch();
        row->addWidget(m_next);
        column->addLayout(row);
    }
    column->addStretch();

    // The fade works on the pages' area, not on a single page, so one effect serves them all. It
    // starts fully opaque because the first page is shown without the animation.
    auto* effect = new QGraphicsOpacityEffect(pages);
    effect->setOpacity(1.0);
    pages->setGraphicsEffect(effect);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kPageMs);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    // A page change dips to 0.2 and eases back to 1.0 within kPageMs. Halfway, at 50 ms, the curve
    // stands at 0.5, which gives 0.2 + 0.5 * 0.8 = 0.6.
    m_slide->setStartValue(0.2);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });

    CustomScaffold::Params frame;
    frame.body = new VerticalScrollArea(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
    // This comes last because showPage needs m_pageColumn and may start m_slide.
    if (!m_questions.empty()) showPage(m_index);
}

// The formula view is a child of some page's slot, so it has to be handed back here, before the
// base destructor deletes the child widgets and the view with them.
ShowSolution::~ShowSolution() {
    // The next solution screen takes it ready.
    if (m_formulaView) ReadyFormulaView::giveBack(m_formulaView);
}

// Null means either an index out of range or a page that has not been shown yet; asking for a page
// does not build it.
QWidget* ShowSolution::page(int index) const {
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void ShowSolution::next() {
    if (m_index + 1 < pageCount()) showPage(m_index + 1);
}

void ShowSolution::previous() {
    if (m_index > 0) showPage(m_index - 1);
}

void ShowSolution::showPage(int index) {
    // The slot is a reference into m_pages, so storing the built page here keeps it for later
    // visits. It stays valid during buildPage, which does not touch m_pages.
    QWidget*& slot = m_pages[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = buildPage(index);
        m_pageColumn->addWidget(slot);
    }
    // The pages share one column, so the others are hidden to leave the whole area, and its
    // height, to the page on show.
    for (QWidget* other : m_pages)
        if (other && other != slot) other->hide();
    if (QWidget* holder = m_formulaSlots[static_cast<std::size_t>(index)]) {
        // The screen's one formula view moves to the page shown and takes its texts.
        const QuestionDetails& question = *m_questions[static_cast<std::size_t>(index)];
        // The texts are put together on every visit, even for a page already built, because the
        // view may have shown another page's texts since.
        const QString html = formulaPageHtml(question, m_solutions.rowOf(question.questionId));
        if (!m_formulaView) {
            m_formulaView = ReadyFormulaView::take(html, holder);
            m_formulaView->setObjectName(u"solutionFormulaPage"_qs);
            m_formulaView->setInteractive(false);
        } else {
            m_formulaView->hide();
            m_formulaView->setParent(holder);
            m_formulaView->setHtml(html);
        }
        holder->layout()->addWidget(m_formulaView);
        // Changing the parent of a widget hides it in Qt, so the view must be shown again after
        // each move.
        m_formulaView->show();
    }
    slot->show();
    // Compared before m_index is updated. The constructor passes m_index itself, so opening the
    // screen does not fade, while a step from page 2 to page 3 does. Stopping first makes quick
    // clicks restart the fade from its start value.
    const bool moved = index != m_index;
    m_index = index;
    if (moved) {
        m_slide->stop();
        m_slide->start();
    }
}

QWidget* ShowSolution::buildPage(int index) {
    const QuestionDetails& question = *m_questions[static_cast<std::size_t>(index)];
    // The page has no parent yet; showPage gives it one by adding it to m_pageColumn.
    auto* page = new QWidget;
    page->setObjectName(u"solutionPage"_qs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(ResultCard::text(u"Question "_qs, page, 15, true));
    auto* number = new QLabel(QString::number(question.questionNumber), page);
    number->setObjectName(u"questionNumber"_qs);
    number->setStyleSheet(u"background: #E4E4E4; border-radius: 6px; padding: 2px 8px;"_qs);
    header->addWidget(number);
    header->addStretch();
    // The save widget gets a copy of the question carrying the paper's test and series ids, so the
    // question held in m_questions stays unchanged.
    const QuestionDetails copy = question.copyWith(std::nullopt, std::nullopt, std::nullopt,
                                                   m_solutions.testId, m_solutions.testSeriesId);
    header->addWidget(
        new SaveQuestionStatusWidget(copy, m_solutions.testId, m_solutions.testSeriesId, {}, page));
    auto* report = new QPushButton(page);
    report->setObjectName(u"reportQuestion"_qs);
    report->setToolTip(u"Report"_qs);
    report->setFlat(true);
    report->setText(u"\u26A0"_qs);
    report->setStyleSheet(u"color: #F5B400; font-size: 18px; border: none;"_qs);
    // The lambda captures the question by value, so it does not depend on the local reference, but
    // it reads the test id through this at the time of the click.
    connect(report, &QPushButton::clicked, this,
            [this, question] { ReportTestQuestionDialog::open(this, question, m_solutions.testId); });
    header->addWidget(report);
    column->addLayout(header);

    const TestQuestionSolution* row = m_solutions.rowOf(question.questionId);
    if (pageNeedsFormulaView(index)) {
        // Its texts go in the formula view when the page is shown.
        auto* holder = new QWidget(page);
        holder->setObjectName(u"solutionFormulaSlot"_qs);
        auto* inside = new QVBoxLayout(holder);
        inside->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
        m_formulaSlots[static_cast<std::size_t>(index)] = holder;
    } else {
        column->addWidget(solutionHtml(question.question, page));
        const std::set<std::int64_t> correct = result_rules::correctOptions(question.answer);
        // Right answers are numbered from 1 and n counts from 0, hence the n + 1. A null option is
        // skipped but keeps its number: with options A, null and C, the frames are option_1 and
        // option_3, and a right answer of 3 still marks C.
        for (std::size_t n = 0; n < question.options.size(); ++n) {
            if (!question.options[n]) continue;
            const Option& option = *question.options[n];
            const result_rules::OptionBorder border = result_rules::optionBorder(
                correct.contains(static_cast<std::int64_t>(n) + 1), option.selected);
            auto* frame = new QFrame(page);
            frame->setObjectName(u"option_"_qs + QString::number(n + 1));
            frame->setProperty("borderColor", border.color.name());
            frame->setProperty("borderWidth", border.width);
            // The selector names this one frame, because a plain QFrame rule would also put the
            // border on QLabel children, which are frames too.
            frame->setStyleSheet(
                u"QFrame#%1 { background: white; border-radius: 8px; border: %2px solid %3; }"_qs
                    .arg(frame->objectName())
                    .arg(border.width)
                    .arg(border.color.name()));
            auto* inside = new QVBoxLayout(frame);
            inside->setContentsMargins(10, 6, 10, 6);
            TestHtmlWidgetSelector::Params params;
            params.html = optionHtml(option);
            inside->addWidget(new TestHtmlWidgetSelector(std::move(params), frame));
            column->addWidget(frame);
        }
        if (row && nonEmpty(row->solutionHeading))
            column->addWidget(solutionHtml(*row->solutionHeading, page));
        if (row && nonEmpty(row->solutionText)) column->addWidget(solutionHtml(*row->solutionText, page));
    }

    // Every question of a paper is expected to have its row; without one the page shows the
    // question and its options only.
    if (row) {
        // Video and pictures are added as widgets for both kinds of page, below the formula slot
        // or the separate texts.
        if (nonEmpty(row->solutionVideo)) {
            auto* video = new QPushButton(u"Watch Video Solution"_qs, page);
            video->setObjectName(u"Watch Video Solution"_qs);
            video->setFlat(true);
            video->setStyleSheet(u"color: #166BF5; font-weight: 600; border: none; text-align: left;"_qs);
            connect(video, &QPushButton::clicked, this,
                    [this, link = QString::fromStdString(*row->solutionVideo)] {
                        result_openers::openVideo(this, link);
                    });
            column->addWidget(video, 0, Qt::AlignLeft);
        }
        for (const auto* image : {&row->solutionImage1, &row->solutionImage2}) {
            if (!nonEmpty(*image)) continue;
            ImageBuilder::Params picture;
            picture.photo = QString::fromStdString(**image);
            picture.aspectRatio = 16.0 / 9.0;
            auto* view = new ImageBuilder(picture, page);
            view->setObjectName(u"solutionImage"_qs);
            column->addWidget(view);
        }
    }
    return page;
}

// One text that needs the web view is enough to move the whole page's texts there, so a page never
// mixes both kinds of text. The tests cover the question, each option as shown, and the solution's
// heading and text. The result decides the layout once, when the page is built.
bool ShowSolution::pageNeedsFormulaView(int index) const {
    if (m_webView) return true;
    const QuestionDetails& question = *m_questions[static_cast<std::size_t>(index)];
    auto needs = [](const QString& html) { return TestHtmlWidgetSelector::needsWebView(html, false); };
    if (needs(QString::fromStdString(question.question))) return true;
    for (const auto& option : question.options)
        if (option && needs(optionHtml(*option))) return true;
    const TestQuestionSolution* row = m_solutions.rowOf(question.questionId);
    return row && ((row->solutionHeading && needs(QString::fromStdString(*row->solutionHeading))) ||
                   (row->solutionText && needs(QString::fromStdString(*row->solutionText))));
}

// The order of the pieces, the option numbering and the skipping of null options follow the widget
// branch of buildPage; a change to one needs the same change in the other.
QString ShowSolution::formulaPageHtml(const QuestionDetails& question, const TestQuestionSolution* row) {
    QString html = fragmentHtml(question.question);
    const std::set<std::int64_t> correct = result_rules::correctOptions(question.answer);
    for (std::size_t n = 0; n < question.options.size(); ++n) {
        if (!question.options[n]) continue;
        const Option& option = *question.options[n];
        const result_rules::OptionBorder border =
            result_rules::optionBorder(correct.contains(static_cast<std::int64_t>(n) + 1), option.selected);
        // The arg calls fill the opening tag before the option's text is appended. Were they
        // applied to the joined string, a text containing something like %2 could have it replaced
        // by the border's width.
        html +=
            u"<div class=\"velmora-fragment velmora-box\" data-option=\"%1\" style=\"border-width: %2px; "
            u"border-color: %3;\">"_qs.arg(n + 1)
                .arg(border.width)
                .arg(border.color.name()) +
            TestHtmlWidgetSelector::processHtml(optionHtml(option)) + u"</div>"_qs;
    }
    if (row && nonEmpty(row->solutionHeading)) html += fragmentHtml(*row->solutionHeading);
    if (row && nonEmpty(row->solutionText)) html += fragmentHtml(*row->solutionText);
    return html;
}

}  // namespace app
