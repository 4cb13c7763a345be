#include "app/screens/routes/quiz_routes.h"

#include "app/screens/test_series/main_test_title.h"

namespace app {

// The tests of a quiz series (or of its one subject): the series' tabbed tests page on a
// test-title machine of its own, which lives and ends with the page, with the fixed tabs "Test
// Title", "Test Pdf" and "Test Subjective", each only when it has tests.
QWidget* makeScreen(const MainQuizTitleRoute& route) {
    MainTestTitle::Params params;
    params.logo = route.logo;
    params.title = route.title;
    params.series = route.series;
    params.subjectId = route.subjectId;
    params.isTestPass = false;
    params.machine = MainTestTitle::Params::Machine::own;
    params.configuredTabs = false;
    params.screenName = u"MainQuizTitle"_qs;
    return new MainTestTitle(std::move(params));
}

}  // namespace app
