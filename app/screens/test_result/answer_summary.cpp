#include "app/screens/test_result/answer_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/test_result/answers_summary_tab.h"
#include "app/screens/test_result/result_card.h"

namespace app {

namespace answer_summary {

namespace {

SectionQuestionsList summaryOutcome(const TestHelper& helper,
                                    TestAnswerSection::Questions TestHelper::SectionQuestions::*list) {
    SectionQuestionsList sections;
    for (const TestHelper::SectionQuestions& section : helper.sectionQuestions)
        sections.emplace_back(section.sectionTitle, section.*list);
    return sections;
}

}  // namespace

void mergeMap(SectionQuestionsList& target, const SectionQuestionsList& source) {
    for (const auto& [title, questions] : source) {
        auto found = std::find_if(target.begin(), target.end(),
                                  [&title](const auto& entry) { return entry.first == title; });
        if (found == target.end())
            target.emplace_back(title, questions);
        else
            found->second.insert(found->second.end(), questions.begin(), questions.end());
    }
}

std::size_t getTotalListItems(const SectionQuestionsList& map) {
    std::size_t total = 0;
    for (const auto& entry : map) total += entry.second.size();
    return total;
}

Maps mapsFor(const TestHelper& helper, const QString& filter) {
    using S = TestHelper::SectionQuestions;
    Maps maps;
    if (filter == u"Correct"_qs) {
        maps = {AnswerSummaryType::correct, summaryOutcome(helper, &S::correct),
                summaryOutcome(helper, &S::correctTranslated)};
    } else if (filter == u"Incorrect"_qs) {
        maps = {AnswerSummaryType::incorrect, summaryOutcome(helper, &S::wrong),
                summaryOutcome(helper, &S::wrongTranslated)};
    } else if (filter == u"Unattempted"_qs) {
        maps = {AnswerSummaryType::unattempted, summaryOutcome(helper, &S::unattempted),
                summaryOutcome(helper, &S::unattemptedTranslated)};
    } else {
        maps.type = AnswerSummaryType::all;
        for (auto list : {&S::correct, &S::wrong, &S::unattempted})
            mergeMap(maps.primary, summaryOutcome(helper, list));
        for (auto list : {&S::correctTranslated, &S::wrongTranslated, &S::unattemptedTranslated})
            mergeMap(maps.translated, summaryOutcome(helper, list));
    }
    return maps;
}

}  // namespace answer_summary

AnswerSummary::AnswerSummary(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"AnswerSummary"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(ResultCard::heading(u"Solutions"_qs, this), 1);
    m_translate = new QPushButton(this);
    m_translate->setObjectName(u"translation"_qs);
    m_translate->setIcon(QIcon(u":/assets/images/translation.png"_qs));
    m_translate->setToolTip(u"Translate"_qs);
    m_translate->setFlat(true);
    connect(m_translate, &QPushButton::clicked, this, [this] { toggleTranslation(); });
    header->addWidget(m_translate);
    column->addLayout(header);

    auto* filters = new QWidget;
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString& label : {u"Correct"_qs, u"Incorrect"_qs, u"Unattempted"_qs}) {
        auto* button = new QPushButton(label, filters);
        button->setObjectName(label);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, label] { setFilter(label); });
        row->addWidget(button);
        m_filters.push_back(button);
    }
    row->addStretch();
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(filters);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedHeight(filters->sizeHint().height() + 4);
    column->addWidget(scroller);

    m_body = new QVBoxLayout;
    column->addLayout(m_body);
    rebuild();
}

bool AnswerSummary::translationOffered() const { return answer_summary::offersTranslation(m_maps); }

void AnswerSummary::setFilter(const QString& filter) {
    m_filter = filter;
    rebuild();
}

void AnswerSummary::toggleTranslation() {
    m_translated = !m_translated;
    rebuild();
}

void AnswerSummary::rebuild() {
    if (!m_params.helper) return;
    m_maps = answer_summary::mapsFor(*m_params.helper, m_filter);
    m_selected = m_translated ? m_maps.translated : m_maps.primary;
    m_translate->setVisible(translationOffered());
    for (QPushButton* button : m_filters) {
        const QString label = button->text();
        const AnswerSummaryType type = label == u"Correct"_qs     ? AnswerSummaryType::correct
                                       : label == u"Incorrect"_qs ? AnswerSummaryType::incorrect
                                                                  : AnswerSummaryType::unattempted;
        const QString colour = answerSummaryColor(type).name();
        const bool chosen = label == m_filter;
        button->setStyleSheet(
            u"QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px 16px; "
            "background: %2; color: %3; }"_qs.arg(colour, chosen ? colour : u"white"_qs,
                                                  chosen ? u"white"_qs : colour));
    }

    if (m_content) m_content->deleteLater();
    m_list = nullptr;
    SectionQuestionsList shown;
    for (const auto& entry : m_selected)
        if (!entry.second.empty()) shown.push_back(entry);
    if (!shown.empty()) {
        // The translation's full solutions go with its questions.
        const auto solutions =
            m_translated && m_params.translatedSolutions ? m_params.translatedSolutions : m_params.solutions;
        m_list = new AnswersSummaryTab(std::move(shown), m_maps.type,
                                       SolutionSet{solutions, m_params.testId, m_params.testSeriesId});
        m_list->setMinimumHeight(360);
        m_content = m_list;
    } else {
        m_content = new QWidget;
        m_content->setObjectName(u"answerSummaryNoData"_qs);
        auto* empty = new QVBoxLayout(m_content);
        auto* picture = new QLabel(m_content);
        picture->setPixmap(QPixmap(u":/assets/images/new_test_result_no_data.png"_qs)
                               .scaledToWidth(160, Qt::SmoothTransformation));
        picture->setAlignment(Qt::AlignCenter);
        empty->addWidget(picture);
        auto* text = ResultCard::text(QString::fromLatin1(kNoData), m_content, 14);
        text->setAlignment(Qt::AlignCenter);
        empty->addWidget(text);
    }
    m_body->addWidget(m_content);
}

}  // namespace app
