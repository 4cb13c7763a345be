#include "app/screens/quiz/main_quiz_title.h"

#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/screens/test_series/series_text.h"
#include "app/screens/test_series/test_pdf.h"
#include "app/screens/test_series/test_subjective.h"
#include "app/screens/test_series/test_title.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"

namespace app {

MainQuizTitle::MainQuizTitle(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_seriesId(seriesText(m_params.series.id)),
      m_request{m_seriesId, m_params.subjectId} {
    setObjectName(u"MainQuizTitle"_qs);
    m_pane = new StatePane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pane);
    // Its own machine: the root one serves the ordinary tests screens.
    m_bloc = std::make_shared<TestTitleBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const TestTitleState& state) { apply(state); });
    auto* loading = new StatePane;
    loading->showLoading();
    m_pane->show(framed(loading, true));
    load();
}

QWidget* MainQuizTitle::fromArgs(const QVariantMap& args) {
    Params params;
    params.logo = args.value(u"logo"_qs).toString();
    params.title = args.value(u"title"_qs).toString();
    params.series = args.value(u"testSeries"_qs).value<TestSeriesData>();
    params.subjectId = args.value(u"subjectId"_qs, u"-1"_qs).toString();
    return new MainQuizTitle(std::move(params));
}

void MainQuizTitle::load() { m_bloc->add(LoadTestTitle{u"-1"_qs, m_seriesId, m_params.subjectId}); }

QWidget* MainQuizTitle::framed(QWidget* body, bool titled) {
    CustomScaffold::Params frame;
    if (titled) frame.title = m_params.title;
    frame.body = body;
    return new CustomScaffold(std::move(frame));
}

void MainQuizTitle::apply(const TestTitleState& state) {
    if (const auto* loaded = std::get_if<TestTitleLoaded>(&state); loaded && loaded->request == m_request)
        return showLoaded(*loaded);
    if (const auto* error = std::get_if<TestTitleError>(&state); error && error->request == m_request) {
        auto* failure = new StatePane;
        failure->showError(error->message, [this] { load(); });
        m_pane->show(framed(failure, true));
        return;
    }
    if (const auto* loading = std::get_if<TestTitleLoading>(&state);
        loading && loading->request == m_request) {
        auto* wait = new StatePane;
        wait->showLoading();
        m_pane->show(framed(wait, true));
    }
}

void MainQuizTitle::showLoaded(const TestTitleLoaded& loaded) {
    const TestTitleResponseModel& reply = loaded.reply;
    m_labels.clear();
    TabLayout::Params params;
    if (!reply.testTitles.empty()) {
        m_labels << u"Test Title"_qs;
        params.tabs.emplace_back(m_labels.back(),
                                 new TestTitle({m_params.logo, m_params.series, reply.testTitles,
                                                m_params.subjectId, m_seriesId, false}));
    }
    if (!reply.testPdf.empty()) {
        m_labels << u"Test Pdf"_qs;
        params.tabs.emplace_back(m_labels.back(), new TestPdf(m_params.logo, m_params.series, reply.testPdf));
    }
    if (!reply.testSubjective.empty()) {
        m_labels << u"Test Subjective"_qs;
        params.tabs.emplace_back(m_labels.back(), new TestSubjective(m_params.series, reply.testSubjective));
    }
    if (params.tabs.empty()) {
        m_pane->show(
            framed(new TestTitle({m_params.logo, m_params.series, {}, m_params.subjectId, m_seriesId, false}),
                   false));
        return;
    }
    params.title = m_params.title;
    params.showHeader = true;
    m_pane->show(new TabLayout(std::move(params)));
}

}  // namespace app
