/*
 * Builds one scrolling page from the test result handed in and adds the server's analysis when it
 * arrives. The constructor subscribes to the bloc and then calls retry(), which adds the load
 * event; states come back through apply(), which drops those about other tests and passes the
 * rest, except loading, to buildPage(). The page is built anew for each such state rather than
 * patched, so m_page and m_answers belong to the latest build and are null while loading. Without
 * a bloc the page is built once, from the local result alone.
 */
#include "app/screens/test_result/new_test_result.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/helpers/page_route.h"
#include "app/models/json_read.h"
#include "app/screens/test_result/analysis_cards.h"
#include "app/screens/test_result/answer_summary.h"
#include "app/screens/test_result/question_stats.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/section_wise_stats.h"
#include "app/screens/test_result/time_stats.h"
#include "app/screens/test_result/top_scorers.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

namespace {

// Solutions are shown unless the test says otherwise: a missing show_solutions counts as yes, and
// only a value whose text form is "0" hides them.
bool onePageShowsSolutions(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "show_solutions");
    return !(value && json::textForm(*value) == "0");
}

}  // namespace

// A null result is replaced by an empty one, so the other methods can dereference m_result
// unchecked. The bloc may stay null, which is why retry() tests it.
NewTestResult::NewTestResult(std::shared_ptr<const TabbedResult> result, std::shared_ptr<TestResultBloc> bloc,
                             QWidget* parent)
    : QWidget(parent), m_result(std::move(result)), m_bloc(std::move(bloc)) {
    setObjectName(u"NewTestResult"_qs);
    if (!m_result) m_result = std::make_shared<const TabbedResult>();
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = QString::fromStdString(json::textOrEmpty(m_result->test, "title"));
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));

    if (!m_bloc) {
        try {
            m_bloc = TestResultBloc::create(this);
        } catch (const std::exception&) {
            m_bloc = nullptr;  // no network operations: the page without the analysis
        }
    }
    if (!m_bloc) {
        // This hand-made state carries the page's own test id and no analysis. buildPage() runs
        // directly, past the filter in apply(), and adds neither the analysis cards nor the
        // failure card.
        buildPage(NoTestResultDataLoaded{m_result->testId, false});
        return;
    }
    // Listening has to start before retry() adds the event, or the states it brings about could be
    // missed.
    m_subscription = m_bloc->listen([this](const TestResultState& state) { apply(state); });
    retry();
}

void NewTestResult::retry() {
    if (m_bloc) m_bloc->add(LoadTestResult{m_result->testId});
}

void NewTestResult::apply(const TestResultState& state) {
    // An answer about another test is not this page's.
    const std::string* testId = std::visit(
        [](const auto& s) -> const std::string* {
            // States without a testId member give null and are dropped like those of another test.
            // The pointer reaches into `state`, so it is good only during this call.
            if constexpr (requires { s.testId; })
                return &s.testId;
            else
                return nullptr;
        },
        state);
    if (!testId || *testId != m_result->testId) return;
    if (const auto* loading = std::get_if<TestResultLoading>(&state)) {
        m_webViewInTest = loading->webViewInTest;
        // Both pointers are cleared so that sectionNames() and answerSummary() report nothing of
        // the previous page while the loading view is up.
        m_page = nullptr;
        m_answers = nullptr;
        return m_pane->showLoading();
    }
    // The flag is read from the loading and no-data states alone; a loaded or failed state reuses
    // the value kept from before. It must be set before buildPage() hands it to AnswerSummary.
    if (const auto* none = std::get_if<NoTestResultDataLoaded>(&state)) m_webViewInTest = none->webViewInTest;
    buildPage(state);
}

void NewTestResult::buildPage(const TestResultState& state) {
    const TabbedResult& result = *m_result;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 16);
    column->setSpacing(12);
    // The object name given here is what sectionNames() later reports, so renaming a section
    // changes that list.
    const auto add = [column](QWidget* section, const QString& name) {
        section->setObjectName(name);
        column->addWidget(section);
    };
    if (!result.helper) {
        m_pane->showNoData(u"No Data Found!"_qs);
        return;
    }
    const OverviewEntity& overview = result.helper->overview;

    add(new QuestionStats(overview, result.rank, result.test, content), u"QuestionStats"_qs);
    add(new TimeStats(overview, content), u"TimeStats"_qs);
    if (!result.topScorers.empty()) {
        auto* card = new ResultCard(content);
        card->column()->addWidget(ResultCard::heading(u"Top Scorers"_qs, card));
        card->column()->addWidget(new TopScorers(result.topScorers, 3, false, card));
        auto* more = new QPushButton(u"See More"_qs, card);
        more->setObjectName(u"See More"_qs);
        more->setCursor(Qt::PointingHandCursor);
        // The click handler gets its own copy of the list, so it does not depend on the local
        // reference `result`.
        const std::vector<TopScorersModel> all = result.topScorers;
        connect(more, &QPushButton::clicked, this, [this, all] {
            auto* page = new TopScorers(all, std::nullopt, true);
            page->setObjectName(u"TopScorers"_qs);
            moveTo(this, page);
        });
        card->column()->addWidget(more);
        add(card, u"topScorerCard"_qs);
    }
    add(ResultCard::heading(u"Section wise stats"_qs, content), u"sectionHeading"_qs);
    if (overview.sectionOverviewEntityList.empty()) {
        add(new NoData(QString::fromLatin1(kNoSections)), u"noSections"_qs);
    } else {
        for (const SectionOverviewEntity& section : overview.sectionOverviewEntityList)
            add(new SectionWiseStats(section, content), u"SectionWiseStats"_qs);
    }
    // A loaded state whose analysis is null matches neither branch, so the page then has no
    // analysis cards and no failure card either.
    if (const auto* loaded = std::get_if<TestResultLoaded>(&state); loaded && loaded->analysis) {
        // A block the analysis lacks leaves out its card alone.
        const TestResultModel& analysis = *loaded->analysis;
        if (analysis.marksDistData)
            add(new MarkDistribution(*analysis.marksDistData, content), u"MarkDistribution"_qs);
        if (analysis.rankPredictor)
            add(new RankPredictor(*analysis.rankPredictor, content), u"RankPredictor"_qs);
        if (analysis.compare)
            add(new CompareWithToppers(*analysis.compare, overview, content), u"CompareWithToppers"_qs);
    } else if (std::holds_alternative<TestResultError>(state)) {
        // The rest of the page stands; only the analysis is offered again.
        add(new LoadFailureView(u"The analysis of this test could not be loaded."_qs, [this] { retry(); }),
            u"analysisFailure"_qs);
    }
    // Reset first, because with solutions hidden nothing below assigns it and answerSummary()
    // could still give the widget of an earlier build.
    m_answers = nullptr;
    if (onePageShowsSolutions(result.test)) {
        AnswerSummary::Params params;
        params.helper = result.helper;
        params.solutions = std::make_shared<const std::vector<TestQuestionSolution>>(result.solutions);
        if (result.translatedSolutions)
            params.translatedSolutions =
                std::make_shared<const std::vector<TestQuestionSolution>>(*result.translatedSolutions);
        params.testId = result.testId;
        params.testSeriesId = result.testSeriesId;
        params.test = result.test;
        params.webViewInTest = m_webViewInTest;
        m_answers = new AnswerSummary(std::move(params), content);
        add(m_answers, u"AnswerSummary"_qs);
    }
    column->addStretch();
    m_page = new VerticalScrollArea(content);
    m_page->setObjectName(u"onePage"_qs);
    m_pane->show(m_page);
}

QStringList NewTestResult::sectionNames() const {
    QStringList names;
    if (!m_page) return names;
    auto* scroller = qobject_cast<VerticalScrollArea*>(m_page);
    QWidget* content = scroller ? scroller->widget() : nullptr;
    if (!content || !content->layout()) return names;
    // The layout is walked in the order buildPage() filled it; the closing stretch has no widget
    // and is skipped. With no top scorers, two sections, no analysis and hidden solutions the list
    // is QuestionStats, TimeStats, sectionHeading, SectionWiseStats, SectionWiseStats.
    for (int i = 0; i < content->layout()->count(); ++i)
        if (QWidget* widget = content->layout()->itemAt(i)->widget()) names << widget->objectName();
    return names;
}

}  // namespace app
