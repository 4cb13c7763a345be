/*
 * Takes a tapped series to its tests. open() keeps the series and its id, shows the loader and
 * asks the bloc for the subjects; the answer reaches apply() through the subscription, target()
 * picks the route and finish() opens it. A non-empty m_waitingFor marks the lookup in flight: it
 * turns further taps away and tells this opener's answer from others on the bloc.
 */
#include "app/screens/test_series/test_series_opener.h"

#include <QWidget>

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/screens/test_series/series_text.h"
#include "platform/ui/navigator.h"

namespace app {

TestSeriesOpener::TestSeriesOpener(QWidget* screen, std::shared_ptr<TestSeriesBloc> bloc, bool isTestPass,
                                   TestsScreen testsScreen)
    : QObject(screen),
      m_screen(screen),
      m_bloc(std::move(bloc)),
      m_isTestPass(isTestPass),
      m_testsScreen(testsScreen) {
    m_subscription = m_bloc->listen([this](const TestSeriesState& state) { apply(state); });
}

AnyRoute TestSeriesOpener::target(const TestSeriesData& series,
                                  const std::vector<TestSeriesSubjectDataModel>& subjects, bool isTestPass,
                                  TestsScreen testsScreen) {
    const QString logo = seriesText(series.logo);
    const QString title = seriesText(series.title);
    if (subjects.size() >= 2)
        return anyRoute(TestSeriesSubjectsRoute{logo, title, series, subjects, isTestPass});
    // Two or more subjects have returned by now. One subject with id "12" gives "12"; none gives
    // "-1".
    const QString subjectId =
        subjects.empty() ? u"-1"_qs : QString::fromStdString(subjects.front().subjectid);
    if (testsScreen == TestsScreen::quiz) return anyRoute(MainQuizTitleRoute{logo, title, series, subjectId});
    return anyRoute(MainTestTitleRoute{logo, title, series, subjectId, isTestPass});
}

void TestSeriesOpener::open(const TestSeriesData& series) {
    // The dialog blocks further taps; a tap that still arrives while waiting changes nothing.
    if (waiting()) return;
    m_selected = series;
    // Set before the event goes out, because apply() drops states that come while nothing is
    // waited for.
    m_waitingFor = seriesText(series.id);
    m_dialog = UIHelper::showLoaderDialog(m_screen);
    m_bloc->add(LoadTestSeriesSubjects{m_waitingFor, m_isTestPass});
}

void TestSeriesOpener::apply(const TestSeriesState& state) {
    if (!waiting() || !m_selected) return;
    if (const auto* loaded = std::get_if<TestSeriesSubjectLoaded>(&state);
        loaded && loaded->seriesId == m_waitingFor)
        return finish(target(*m_selected, loaded->subjects, m_isTestPass, m_testsScreen));
    // No subjects, or a failed lookup: the tests of the whole series.
    const auto* none = std::get_if<TestSeriesSubjectNoData>(&state);
    const auto* error = std::get_if<TestSeriesSubjectError>(&state);
    if ((none && none->seriesId == m_waitingFor) || (error && error->seriesId == m_waitingFor))
        finish(target(*m_selected, {}, m_isTestPass, m_testsScreen));
}

void TestSeriesOpener::finish(const AnyRoute& next) {
    // Cleared first, so that a state arriving while the dialog closes or the next screen opens is
    // ignored by apply().
    m_waitingFor.clear();
    if (QWidget* dialog = m_dialog.data()) {
        m_dialog.clear();
        auto* navigator = platform::Navigator::of(m_screen);
        QWidget* top = navigator ? navigator->topRoute() : nullptr;
        // pop() acts on the top route, so it runs just when that route is the dialog or holds it;
        // another screen on top stays.
        if (top && (top == dialog || top->isAncestorOf(dialog))) navigator->pop();
    }
    next.open(m_screen);
}

}  // namespace app
