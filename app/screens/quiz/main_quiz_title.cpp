#include "app/screens/routes/quiz_routes.h"

#include "app/screens/test_series/main_test_title.h"

namespace app {

// The tests of a quiz series (or of its one subject): the series' tabbed tests page on a
// test-title machine of its own, which lives and ends with the page, with the fixed tabs "Test
// Title", "Test Pdf" and "Test Subjective", each only when it has tests.
QWidget* makeScreen(const MainQuizTitleRoute& route) {
    return new MainTestTitle({.logo = route.logo,
                              .title = route.title,
                              .series = route.series,
                              .subjectId = route.subjectId,
                              .isTestPass = false,
                              .machine = MainTestTitle::Params::Machine::own,
                              .configuredTabs = false,
                              .screenName = u"MainQuizTitle"_qs});
}

}  // namespace app
