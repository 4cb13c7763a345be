#include "app/screens/test_result/answers_summary_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/screens/test_result/html_view_choice.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/show_solution.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/test_html_widget_selector.h"

namespace app {

AnswersSummaryTab::AnswersSummaryTab(SectionQuestionsList sections, AnswerSummaryType type,
                                     SolutionSet solutions, QWidget* parent)
    : QWidget(parent), m_type(type), m_solutions(std::move(solutions)), m_webView(htmlViewChoice()) {
    setObjectName(u"AnswersSummaryTab"_qs);
    setAutoFillBackground(true);
    setStyleSheet(u"#AnswersSummaryTab { background: #F2F2F2; }"_qs);
    for (auto& entry : sections)
        if (!entry.second.empty()) m_sections.push_back(std::move(entry));
    m_list = new LazyListView([this](QWidget* parent, int position) { return buildItem(parent, position); },
                              0, Qt::Vertical, this);
    m_list->setObjectName(u"answersList"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    rebuildItems();
}

void AnswersSummaryTab::setExpanded(int section, bool expanded) {
    if (section < 0 || section >= tileCount() || isExpanded(section) == expanded) return;
    if (expanded)
        m_expanded.insert(section);
    else
        m_expanded.erase(section);
    rebuildItems();
}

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
    tile->setProperty("sectionTitle", title);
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
    layout->addStretch(2);
    return row;
}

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
