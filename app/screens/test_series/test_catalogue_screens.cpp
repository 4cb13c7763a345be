/*
 * Turns each route of the test catalogue into its screen, with the overload chosen by the route's
 * type. Five of the routes share one list widget and differ in the row name they look up; the
 * others hand their fields to a widget of their own. The widgets are created without a parent
 * being passed, so the caller has to take ownership.
 */
#include "app/screens/routes/test_series_routes.h"

#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_series/test_series_by_id.h"
#include "app/screens/test_series/test_series_card.h"
#include "app/screens/test_series/test_series_list.h"
#include "app/screens/test_series/test_series_subjects.h"

namespace app {

QWidget* makeScreen(const AllTestSeriesRoute&) {
    return new TestSeriesList(TestSeriesListRow::of(u"AllTestSeries"_qs));
}

QWidget* makeScreen(const TestSeriesWithTabRoute&) {
    return new TestSeriesList(TestSeriesListRow::of(u"TestSeriesWithTab"_qs));
}

QWidget* makeScreen(const MyTestSeriesRoute&) {
    return new TestSeriesList(TestSeriesListRow::of(u"MyTestSeries"_qs));
}

// Besides the title, this list also takes from its route whether to show the app bar.
QWidget* makeScreen(const PreviousYearRoute& route) {
    return new TestSeriesList(TestSeriesListRow::of(u"PreviousYear"_qs, route.title, route.showAppBar));
}

QWidget* makeScreen(const LiveTestSeriesRoute& route) {
    return new TestSeriesList(TestSeriesListRow::of(u"LiveTestSeries"_qs, route.title));
}

QWidget* makeScreen(const TestSeriesByIdRoute& route) { return new TestSeriesById(route.id); }

// The fields are given by position, so their order must follow the members of the receiving type;
// the next function names them instead.
QWidget* makeScreen(const TestSeriesSubjectsRoute& route) {
    return new TestSeriesSubjects({route.logo, route.title, route.series, route.subjects, route.isTestPass});
}

QWidget* makeScreen(const MainTestTitleRoute& route) {
    return new MainTestTitle({.logo = route.logo,
                              .title = route.title,
                              .series = route.series,
                              .subjectId = route.subjectId,
                              .isTestPass = route.isTestPass});
}

QWidget* makeScreen(const TestSeriesCardRoute& route) {
    return new TestSeriesCard({route.id, route.logo, route.title, route.isTestPass});
}

QWidget* makeScreen(const MockTestPackageRoute& route) {
    return new MockTestPackage(route.series, route.isTestPass);
}

}  // namespace app
