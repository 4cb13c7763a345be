/*
 * Goes from a series id to that series' screen in two requests: the series first, then its
 * subjects, after which the route picked by TestSeriesOpener replaces this page. m_step records
 * which answer is awaited, and answers for another id or out of turn are dropped. Once the step is
 * done, only load(), run again by Retry, starts the walk anew.
 */
#include "app/screens/test_series/test_series_by_id.h"

#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/screens/test_series/test_series_opener.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

TestSeriesById::TestSeriesById(QString seriesId, QWidget* parent)
    : QWidget(parent), m_seriesId(std::move(seriesId)) {
    setObjectName(u"TestSeriesById"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = platform::BlocProvider::lookup<TestSeriesBloc>(this);
    // Listening starts before load() sends its event, so an answer that comes at once is not
    // missed.
    m_subscription = m_bloc->listen([this](const TestSeriesState& state) { apply(state); });
    load();
}

void TestSeriesById::load() {
    m_step = Step::series;
    m_pane->showLoading();
    m_bloc->add(LoadTestSeriesById{m_seriesId});
}

void TestSeriesById::apply(const TestSeriesState& state) {
    if (m_step == Step::done) return;
    const auto mine = [this](const QString& seriesId) { return seriesId == m_seriesId; };
    if (const auto* loaded = std::get_if<TestSeriesByIdLoaded>(&state); loaded && mine(loaded->seriesId)) {
        // A repeated series answer would otherwise send the subjects request a second time.
        if (m_step != Step::series) return;
        m_series = loaded->series;
        m_step = Step::subjects;
        m_bloc->add(LoadTestSeriesSubjects{m_seriesId});
    } else if (const auto* subjects = std::get_if<TestSeriesSubjectLoaded>(&state);
               subjects && mine(subjects->seriesId)) {
        if (m_step != Step::subjects || !m_series) return;
        // Set before the route opens, so a state that arrives meanwhile cannot open a second
        // screen.
        m_step = Step::done;
        const AnyRoute next = TestSeriesOpener::target(*m_series, subjects->subjects, false);
        // The opened screen takes this one's place.
        next.open(this, {.pushReplacement = true});
    } else if (const auto* none = std::get_if<TestSeriesSubjectNoData>(&state);
               none && mine(none->seriesId)) {
        // Neither this branch nor the error one checks the step, so either also ends the wait for
        // the series.
        m_step = Step::done;
        m_pane->showNoData(u"No Data"_qs);
    } else if (const auto* error = std::get_if<TestSeriesSubjectError>(&state);
               error && mine(error->seriesId)) {
        m_step = Step::done;
        // Retry begins with the series request even when only the subjects failed.
        m_pane->showError(error->message, [this] { load(); });
    }
}

}  // namespace app
