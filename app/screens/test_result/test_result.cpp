/*
 * Shows a test's result as tabs in a pane that can also show loading, no data or an error. All
 * three constructors call buildFrame first, since the later steps use m_frame and m_pane. An
 * assembled result goes through showResult, pagesOf and showTabs. With ids alone, load() sends
 * m_request to the bloc, its states come back to apply(), and a loaded one joins the same path.
 */
#include "app/screens/test_result/test_result.h"

#include <QVBoxLayout>

#include "app/blocs/test_result/test_result_data_bloc.h"
#include "app/models/json_read.h"
#include "app/screens/test_result/answers_summary_tab.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_result/test_overview_tab.h"
#include "app/screens/test_result/top_scorers.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

TestResult::TestResult(QStringList labels, std::vector<QWidget*> pages, QWidget* parent) : QWidget(parent) {
    buildFrame();
    showTabs(std::move(labels), std::move(pages));
}

// Both the result and its helper must be non-null here: they are dereferenced without the check
// that apply() makes for a loaded state.
TestResult::TestResult(std::shared_ptr<const TabbedResult> result, QWidget* parent) : QWidget(parent) {
    buildFrame();
    showResult(*result);
}

TestResult::TestResult(std::string testId, std::string testSeriesId, QWidget* parent)
    : QWidget(parent), m_request{std::move(testId), std::move(testSeriesId)} {
    buildFrame();
    m_bloc = TestResultLoadBloc::create(this);
    // Listening starts before load(), so the states that the request leads to reach apply(). The
    // current state is applied by hand so the pane has its view before the next change.
    m_subscription = m_bloc->listen([this](const TestResultLoadState& state) { apply(state); });
    apply(m_bloc->state());
    load();
}

void TestResult::buildFrame() {
    setObjectName(u"TestResult"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    auto* heading = ResultCard::heading(u"Results"_qs, body);
    // The column has no side margins, so the pane reaches the edges and the heading brings its
    // own.
    heading->setContentsMargins(14, 0, 14, 0);
    column->addWidget(heading);
    m_pane = new StatePane(body);
    column->addWidget(m_pane, 1);
    CustomScaffold::Params frame;
    frame.body = body;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new CustomScaffold(std::move(frame), this);
    outer->addWidget(m_frame);
}

QString TestResult::title() const { return m_frame->appBar() ? m_frame->appBar()->title() : QString(); }

void TestResult::showResult(const TabbedResult& result) {
    // The frame may have no app bar, in which case the title is skipped and title() returns an
    // empty string.
    if (CommonAppBar* bar = m_frame->appBar())
        bar->setTitle(QString::fromStdString(json::textOrEmpty(result.test, "title")));
    auto [labels, pages] = pagesOf(result);
    showTabs(std::move(labels), std::move(pages));
}

// Without a bloc, as when the widget was made from tabs or from an assembled result, this does
// nothing.
void TestResult::load() {
    if (m_bloc) m_bloc->add(m_request);
}

void TestResult::showTabs(QStringList labels, std::vector<QWidget*> pages) {
    m_labels = labels;
    TabLayout::Params params;
    // Labels and pages are paired by index up to the end of the shorter list, so 5 labels with 4
    // pages give 4 tabs.
    for (int i = 0; i < labels.size() && i < static_cast<int>(pages.size()); ++i)
        params.tabs.emplace_back(labels[i], pages[static_cast<std::size_t>(i)]);
    m_tabs = new TabLayout(std::move(params));
    m_tabs->setObjectName(u"resultTabs"_qs);
    m_pane->show(m_tabs);
}

void TestResult::apply(const TestResultLoadState& state) {
    if (const auto* loaded = std::get_if<TabbedResultLoaded>(&state)) {
        // pagesOf dereferences the helper, so a loaded state lacking the result or its helper is
        // shown as no data.
        if (!loaded->result || !loaded->result->helper)
            return m_pane->showNoData(QString::fromLatin1(kNoData));
        return showResult(*loaded->result);
    }
    // For the states below the pane shows something other than tabs, so tabs() must return null.
    m_tabs = nullptr;
    if (std::holds_alternative<TabbedResultLoading>(state)) return m_pane->showLoading();
    if (std::holds_alternative<TabbedResultNoData>(state))
        return m_pane->showNoData(QString::fromLatin1(kNoData));
    // The retry action sends the same m_request again. A state that none of these tests matches
    // leaves the pane as it is.
    if (const auto* error = std::get_if<TabbedResultError>(&state))
        m_pane->showError(error->error, [this] { load(); });
}

// Pages are pushed in the order of the labels, because showTabs pairs them by position. They are
// created without a parent, so the caller has to place them.
std::pair<QStringList, std::vector<QWidget*>> TestResult::pagesOf(const TabbedResult& result) {
    const QStringList labels = result_rules::tabLabels(result.topScorersEnabled);
    std::vector<QWidget*> pages;
    const TestHelper& helper = *result.helper;
    pages.push_back(new TestOverviewTab(helper.overview, result.rank, result.test));
    // The solution rows are copied once and shared by the three answer tabs, which can then
    // outlive the result passed in.
    const SolutionSet solutions{std::make_shared<const std::vector<TestQuestionSolution>>(result.solutions),
                                result.testId, result.testSeriesId};
    pages.push_back(
        new AnswersSummaryTab(result_rules::outcomeOf(helper, &TestHelper::SectionQuestions::correct),
                              AnswerSummaryType::correct, solutions));
    pages.push_back(
        new AnswersSummaryTab(result_rules::outcomeOf(helper, &TestHelper::SectionQuestions::wrong),
                              AnswerSummaryType::incorrect, solutions));
    pages.push_back(
        new AnswersSummaryTab(result_rules::outcomeOf(helper, &TestHelper::SectionQuestions::unattempted),
                              AnswerSummaryType::unattempted, solutions));
    // The same flag was given to tabLabels, so the extra page and its label come and go together.
    if (result.topScorersEnabled)
        pages.push_back(new VerticalScrollArea(new TopScorers(result.topScorers, std::nullopt, false)));
    return {labels, pages};
}

}  // namespace app
