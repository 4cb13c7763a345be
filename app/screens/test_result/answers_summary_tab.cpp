/*
 * Shows the answers of one outcome as section tiles that open to their questions, with a way from
 * each question to its full solution. The constructor picks one of two forms: a single web page
 * when formulas call for it, otherwise a lazy list of widgets. In both, a flat list of items,
 * where question -1 marks a tile, turns a tap or a row position back into a section and a
 * question. The set of open sections is shared by the two forms, and a non-null m_page tells which
 * one is in use.
 */
#include "app/screens/test_result/answers_summary_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/screens/test_result/html_view_choice.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/show_solution.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/ready_formula_view.h"
#include "app/ui/question/test_html_loader.h"
#include "app/ui/question/test_html_widget_selector.h"

namespace app {

AnswersSummaryTab::AnswersSummaryTab(SectionQuestionsList sections, AnswerSummaryType type,
                                     SolutionSet solutions, QWidget* parent)
    : QWidget(parent), m_type(type), m_solutions(std::move(solutions)), m_webView(htmlViewChoice()) {
    setObjectName(u"AnswersSummaryTab"_qs);
    setAutoFillBackground(true);
    setStyleSheet(u"#AnswersSummaryTab { background: #F2F2F2; }"_qs);
    // Sections without questions are dropped before anything is numbered, so section indices refer
    // to m_sections and not to the list passed in: from A (2), B (0), C (1), index 1 is C. The
    // parameter is a copy, so its entries can be moved out.
    for (auto& entry : sections)
        if (!entry.second.empty()) m_sections.push_back(std::move(entry));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Asked after m_sections is filled, because the answer depends on the question texts.
    if (needsFormulaPage()) {
        // The view is borrowed: the destructor gives it back. pageHtml() also fills m_taps, which
        // onPageTap() needs.
        m_page = ReadyFormulaView::take(pageHtml(), this);
        m_page->setObjectName(u"answersFormulaPage"_qs);
        m_page->setScrolling(true);
        m_page->setInteractive(true);
        connect(m_page, &TestHtmlLoader::optionTapped, this, [this](int tap) { onPageTap(tap); });
        // Its rows lead to solutions with formulas: their view is made once this page is in,
        // while the student reads it.
        connect(m_page, &TestHtmlLoader::heightChanged, this, [this] {
            // The height may change more than once, so the flag lets the first report alone ask
            // for the next view. The zero timer puts the work off until this signal has been
            // handled, and with the tab as its context it lapses if the tab is gone by then.
            if (!m_solutionViewAsked)
                QTimer::singleShot(0, this, [this] { ReadyFormulaView::prepare(this); });
            m_solutionViewAsked = true;
        });
        column->addWidget(m_page);
        m_page->show();
        // m_list stays null in the page form, so code that reaches for the list has to test m_page
        // first, as setExpanded() does.
        return;
    }
    // Starts with no rows because m_items is still empty; rebuildItems() fills it and then sets
    // the count, for which m_list must already exist.
    m_list = new LazyListView([this](QWidget* parent, int position) { return buildItem(parent, position); },
                              0, Qt::Vertical, this);
    m_list->setObjectName(u"answersList"_qs);
    column->addWidget(m_list);
    rebuildItems();
}

// The layout made the page a child of this tab, and the base class deletes its children. Giving
// the page back here comes before that, while the tab is still whole.
AnswersSummaryTab::~AnswersSummaryTab() {
    if (m_page) ReadyFormulaView::giveBack(m_page);
}

// The stored choice or a single question that needs a web view is enough to turn the whole tab
// into a page; the search stops at the first one found. Null questions are passed over.
bool AnswersSummaryTab::needsFormulaPage() const {
    if (m_webView) return true;
    for (const auto& [title, questions] : m_sections)
        for (const auto& question : questions)
            if (question &&
                TestHtmlWidgetSelector::needsWebView(QString::fromStdString(question->question), false))
                return true;
    return false;
}

// The tab as one page: a tile per section, its rows under it (hidden while it is closed), each
// row the question's number in a circle and its text with "See Full Solution". Taps come back
// by index: the tiles first, then every row.
QString AnswersSummaryTab::pageHtml() {
    const QString colour = answerSummaryColor(m_type).name();
    QString html =
        u"<style>.velmora-tab { background: #F2F2F2; min-height: 100vh; }"
        ".velmora-tile { background: white; border-bottom: 4px solid %1; padding: 14px 16px; font-size: "
        "15px; "
        "font-weight: 600; cursor: pointer; }"
        ".velmora-rows { display: none; } .velmora-section.open .velmora-rows { display: block; }"
        ".velmora-row { display: flex; align-items: flex-start; gap: 10px; padding: 8px 12px; "
        "border-bottom: 1px solid #E0E0E0; }"
        ".velmora-number { flex: none; width: 34px; height: 34px; border-radius: 17px; background: %1; "
        "color: white; font-weight: 600; display: flex; align-items: center; justify-content: center; }"
        ".velmora-body { flex: 0 0 70%; box-sizing: border-box; min-width: 0; background: white; "
        "border-radius: 8px; padding: 8px 10px; }"
        ".velmora-open { margin-top: 6px; background: #1E1E1E; color: white; border: none; "
        "border-radius: 6px; padding: 4px 10px; font-size: 12px; cursor: pointer; }"
        ".velmora-open:focus { outline: 2px solid #088EFF; }</style><div class=\"velmora-tab\">"_qs.arg(
            colour);
    // Refilled with the markup, since the page's indices point into it. Sections of 2 and 1
    // questions give tiles at 0 and 1, the first section's rows at 2 and 3 and the second's at 4.
    // A tile's index thus equals its section number, so %2 below can serve as both.
    m_taps.clear();
    for (int s = 0; s < tileCount(); ++s) m_taps.push_back({s, -1});
    for (int s = 0; s < tileCount(); ++s) {
        const auto& [title, questions] = m_sections[static_cast<std::size_t>(s)];
        // Rows of closed sections are written too and hidden by the style, so a tile can open
        // without a new page. The title is plain text and is escaped; it is filled in last, so a
        // "%1" within it is not taken for a placeholder.
        html +=
            u"<div class=\"velmora-section%1\" data-section=\"%2\"><div class=\"velmora-tile\" "
            u"data-option-index=\"%2\"><span class=\"velmora-arrow\">%3</span>&nbsp;&nbsp;%4</div>"
            u"<div class=\"velmora-rows\">"_qs.arg(isExpanded(s) ? u" open"_qs : QString())
                .arg(s)
                .arg(isExpanded(s) ? u"\u25BE"_qs : u"\u25B8"_qs)
                .arg(QString::fromStdString(title).toHtmlEscaped());
        for (int q = 0; q < static_cast<int>(questions.size()); ++q) {
            const QuestionDetails& details = *questions[static_cast<std::size_t>(q)];
            // The question's HTML is joined with + and not passed through arg(), so percent signs
            // in it stay as they are. The arg() calls at the end belong to the last literal alone.
            html +=
                u"<div class=\"velmora-row\"><div class=\"velmora-number\">%1</div><div "
                u"class=\"velmora-body\"><div class=\"velmora-fragment\">"_qs.arg(details.questionNumber) +
                TestHtmlWidgetSelector::processHtml(QString::fromStdString(details.question)) +
                u"</div><button class=\"velmora-open\" data-option-index=\"%1\">%2</button></div></div>"_qs
                    .arg(m_taps.size())
                    .arg(QString::fromLatin1(kSeeFullSolution));
            // Has to follow the markup: the button carries the size of m_taps before this push,
            // which is the index the entry gets.
            m_taps.push_back({s, q});
        }
        html += u"</div></div>"_qs;
    }
    return html + u"</div>"_qs;
}

// The index comes from the page, so it is checked before use. With sections of 2 and 1 questions,
// tap 1 switches the second tile and tap 3 opens the second question of the first section.
void AnswersSummaryTab::onPageTap(int tap) {
    if (tap < 0 || tap >= static_cast<int>(m_taps.size())) return;
    const Item item = m_taps[static_cast<std::size_t>(tap)];
    if (item.question < 0)
        setExpanded(item.section, !isExpanded(item.section));
    else
        openSolution(item.section, item.question);
}

// Does nothing for an unknown section or a state that already holds. m_expanded is changed first
// because rebuildItems() and pageHtml() read it. On a loaded page the script sets the class to the
// given state and does not merely flip it, so page and set agree.
void AnswersSummaryTab::setExpanded(int section, bool expanded) {
    if (section < 0 || section >= tileCount() || isExpanded(section) == expanded) return;
    if (expanded)
        m_expanded.insert(section);
    else
        m_expanded.erase(section);
    if (!m_page) {
        rebuildItems();
        return;
    }
    // A page still loading may have no such section for a script to find, so the whole text is set
    // again with the new state. The order of taps does not depend on what is open, so indices keep
    // their meaning.
    if (!m_page->isPageReady()) {
        m_page->setHtml(pageHtml());
        return;
    }
    // In the page as it is: the reader keeps their place.
    m_page->view()->runJavaScript(
        u"(function () { var s = document.querySelector('[data-section=\"%1\"]'); if (!s) return; "
        u"s.classList.toggle('open', %2); s.querySelector('.velmora-arrow').textContent = '%3'; })();"_qs
            .arg(section)
            .arg(expanded ? u"true"_qs : u"false"_qs)
            .arg(expanded ? u"\u25BE"_qs : u"\u25B8"_qs));
}

// Lists a tile for each section and, for an open one, its questions after it. Sections of 2 and 3
// questions with the second open give {0, -1}, {1, -1}, {1, 0}, {1, 1}, {1, 2}.
void AnswersSummaryTab::rebuildItems() {
    m_items.clear();
    for (int s = 0; s < tileCount(); ++s) {
        m_items.push_back({s, -1});
        if (isExpanded(s))
            for (int q = 0; q < static_cast<int>(m_sections[static_cast<std::size_t>(s)].second.size()); ++q)
                m_items.push_back({s, q});
    }
    // Positions move when a tile opens: every row is made anew.
    m_list->setItemCount(0);
    m_list->setItemCount(static_cast<int>(m_items.size()));
}

QWidget* AnswersSummaryTab::buildItem(QWidget* parent, int position) {
    const Item item = m_items[static_cast<std::size_t>(position)];
    return item.question < 0 ? buildTile(parent, item.section)
                             : buildQuestion(parent, item.section, item.question);
}

QWidget* AnswersSummaryTab::buildTile(QWidget* parent, int section) {
    auto* tile = new QPushButton(parent);
    tile->setObjectName(u"sectionTile"_qs);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setCheckable(true);
    tile->setChecked(isExpanded(section));
    const QString color = answerSummaryColor(m_type).name();
    tile->setStyleSheet(
        u"QPushButton#sectionTile { background: white; border: none; border-bottom: 4px solid %1; "
        "text-align: left; padding: 14px 16px; font-size: 15px; font-weight: 600; }"
        "QPushButton#sectionTile:focus { background: #EAF3FF; }"_qs.arg(color));
    const QString title = QString::fromStdString(m_sections[static_cast<std::size_t>(section)].first);
    tile->setText((isExpanded(section) ? u"\u25BE  "_qs : u"\u25B8  "_qs) + title);
    // Keeps the title without the arrow that the button's text has in front of it.
    tile->setProperty("sectionTitle", title);
    // Captures the section and not the row position, which shifts when a tile above opens or
    // closes.
    connect(tile, &QPushButton::clicked, this,
            [this, section] { setExpanded(section, !isExpanded(section)); });
    return tile;
}

QWidget* AnswersSummaryTab::buildQuestion(QWidget* parent, int section, int question) {
    const auto& questions = m_sections[static_cast<std::size_t>(section)].second;
    const QuestionDetails& details = *questions[static_cast<std::size_t>(question)];
    auto* row = new QWidget(parent);
    row->setObjectName(u"answerRow"_qs);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(10);
    auto* number = new QLabel(QString::number(details.questionNumber), row);
    number->setObjectName(u"answerNumber"_qs);
    // 34 pixels a side with a radius of 17, half of that, makes the number's ground a circle.
    number->setFixedSize(34, 34);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(u"background: %1; color: white; border-radius: 17px; font-weight: 600;"_qs.arg(
        answerSummaryColor(m_type).name()));
    layout->addWidget(number, 0, Qt::AlignTop);

    auto* body = new QWidget(row);
    body->setObjectName(u"answerBody"_qs);
    body->setStyleSheet(u"#answerBody { background: white; border-radius: 8px; }"_qs);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 8, 10, 8);
    TestHtmlWidgetSelector::Params html;
    html.html = QString::fromStdString(details.question);
    // False whenever the list form is in use, since a true choice makes needsFormulaPage() pick
    // the page.
    html.useWebView = m_webView;
    column->addWidget(new TestHtmlWidgetSelector(std::move(html), body));
    auto* open = new QPushButton(QString::fromLatin1(kSeeFullSolution), body);
    open->setObjectName(QString::fromLatin1(kSeeFullSolution));
    open->setCursor(Qt::PointingHandCursor);
    open->setStyleSheet(
        u"QPushButton { background: #1E1E1E; color: white; border-radius: 6px; padding: 4px 10px; "
        "font-size: 12px; } QPushButton:focus { border: 2px solid #088EFF; }"_qs);
    connect(open, &QPushButton::clicked, this,
            [this, section, question] { openSolution(section, question); });
    column->addWidget(open, 0, Qt::AlignLeft);
    // The question takes seven tenths of the row.
    layout->addWidget(body, 7);
    // The empty stretch keeps the question's card from reaching the right edge.
    layout->addStretch(2);
    return row;
}

// Checks the section alone; the question index comes from m_taps or a built row, both counted from
// the same section. The questions are captured by value although the local is a reference, so the
// page builder holds its own list and does not depend on the tab.
void AnswersSummaryTab::openSolution(int section, int question) {
    if (section < 0 || section >= tileCount()) return;
    const auto& questions = m_sections[static_cast<std::size_t>(section)].second;
    moveTo(
        this,
        [questions, question, type = m_type, solutions = m_solutions] {
            return new ShowSolution(questions, question, type, solutions);
        },
        u"ShowSolution"_qs);
}

}  // namespace app
