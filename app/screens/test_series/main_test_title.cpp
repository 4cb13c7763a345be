#include "app/screens/test_series/main_test_title.h"

#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_pdf.h"
#include "app/screens/test_series/test_subjective.h"
#include "app/screens/test_series/test_title.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

MainTestTitle::MainTestTitle(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_seriesId(seriesText(m_params.series.id)),
      // The machine answers a test pass's series as a request of its own (asked of the pass's server).
      m_request{m_seriesId, m_params.subjectId, m_params.isTestPass} {
    setObjectName(m_params.screenName);
    m_pane = new StatePane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pane);
    m_bloc = m_params.machine == Params::Machine::own
                 ? std::make_shared<TestTitleBloc>(CatalogueSteps::network(this))
                 : platform::BlocProvider::lookup<TestTitleBloc>(this);
    m_subscription = m_bloc->listen([this](const TestTitleState& state) { apply(state); });
    m_pane->show(framed(nullptr));
    load();
}

void MainTestTitle::load() {
    m_bloc->add(LoadTestTitle{u"-1"_qs, m_seriesId, m_params.subjectId, m_params.isTestPass});
}

QWidget* MainTestTitle::framed(QWidget* body) {
    CustomScaffold::Params frame;
    frame.title = m_params.title;
    if (!body) {
        auto* pane = new StatePane;
        pane->showLoading();
        body = pane;
    }
    frame.body = body;
    return new CustomScaffold(std::move(frame));
}

QWidget* MainTestTitle::page(TestTitleTab::Kind kind) const {
    for (const auto& [pageKind, widget] : m_pages)
        if (pageKind == kind) return widget;
    return nullptr;
}

void MainTestTitle::apply(const TestTitleState& state) {
    if (const auto* loaded = std::get_if<TestTitleLoaded>(&state); loaded && loaded->request == m_request)
        return showLoaded(*loaded);
    if (const auto* error = std::get_if<TestTitleError>(&state); error && error->request == m_request) {
        // A failed reload keeps the tests on screen; a failed first load says so, with Retry.
        if (m_showsTests) return;
        auto* pane = new StatePane;
        pane->showError(error->message, [this] { load(); });
        m_pane->show(framed(pane));
        return;
    }
    // Retry after a failed first load waits on the loader again.
    if (const auto* loading = std::get_if<TestTitleLoading>(&state);
        loading && loading->request == m_request && !m_showsTests)
        m_pane->show(framed(nullptr));
}

QWidget* MainTestTitle::makePage(const TestTitleTab& tab, const TestTitleLoaded& loaded) {
    using Kind = TestTitleTab::Kind;
    switch (tab.kind) {
        case Kind::tests:
            return new TestTitle({m_params.logo, m_params.series, loaded.reply.testTitles, m_params.subjectId,
                                  m_seriesId, m_params.isTestPass});
        case Kind::pdf:
            return new TestPdf(m_params.logo, m_params.series, loaded.reply.testPdf);
        case Kind::subjective:
            return new TestSubjective(m_params.series, loaded.reply.testSubjective);
        case Kind::telegram:
            // The series' messenger groups, a view of the live-interaction screens.
            return screenFor(TelegramRoute{.courseId = m_seriesId, .type = u"3"_qs});
    }
    return new QWidget;
}

void MainTestTitle::showLoaded(const TestTitleLoaded& loaded) {
    // A reload keeps the tab the student was on.
    std::optional<TestTitleTab::Kind> selected;
    if (m_tabLayout && m_tabLayout->controller()) {
        const int index = m_tabLayout->controller()->index();
        if (index >= 0 && index < int(m_tabs.size())) selected = m_tabs[std::size_t(index)].kind;
    }
    const bool hasTests = !loaded.reply.testTitles.empty();
    const bool hasPdf = !loaded.reply.testPdf.empty();
    const bool hasSubjective = !loaded.reply.testSubjective.empty();
    if (m_params.configuredTabs) {
        m_tabs =
            TestTitleTabs::populateTabs(hasTests, hasPdf, hasSubjective, loaded.testConfig, m_params.series);
    } else {
        // The default order and labels, and no tab a series does not fill.
        TestSeriesData bought = m_params.series;
        bought.isPaid = nlohmann::ordered_json("1");
        m_tabs = TestTitleTabs::populateTabs(hasTests, hasPdf, hasSubjective, TestRemoteConfig{}, bought);
    }
    m_pages.clear();
    m_tabLayout = nullptr;
    m_showsTests = true;
    if (m_tabs.size() <= 1) {
        // One page under the series title, without a tab bar; a series with no test of any kind
        // says so (the tests page would be blank for a series that counts as bought).
        const TestTitleTab only = m_tabs.empty() ? TestTitleTab{} : m_tabs.front();
        QWidget* body =
            m_tabs.empty() ? new NoData(QString::fromLatin1(TestTitle::kNoTests)) : makePage(only, loaded);
        m_pages.emplace_back(only.kind, body);
        m_pane->show(framed(body));
        return;
    }
    TabLayout::Params params;
    for (const TestTitleTab& tab : m_tabs) {
        if (selected && tab.kind == *selected) params.initialIndex = int(params.tabs.size());
        QWidget* body = makePage(tab, loaded);
        m_pages.emplace_back(tab.kind, body);
        params.tabs.emplace_back(tab.label, body);
    }
    params.title = m_params.title;
    params.showHeader = true;
    params.buttonTabs = true;
    params.marqueeTitle = m_titleScrolls = m_params.title.size() > TestTitleTabs::kLongTitle;
    m_tabLayout = new TabLayout(std::move(params));
    m_pane->show(m_tabLayout);
}

}  // namespace app
