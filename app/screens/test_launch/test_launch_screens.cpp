/*
 * Starts tests from the routes other screens open. Three of the openRoute() overloads build a
 * TestLaunchScreenSteps for the calling widget, pair it with a network helper and run a TestLaunch
 * coroutine without waiting for it; the by-id overload only navigates. The coroutines outlive the
 * openRoute() call, so what they need is passed to them by value.
 */
#include "app/screens/routes/test_launch_routes.h"

#include <memory>

#include "app/blocs/test_launch/test_launch.h"
#include "app/helpers/page_route.h"
#include "app/screens/navigate.h"
#include "app/screens/test_launch/test_launch_screen_steps.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The steps and the API operations live as long as the start that uses them.
QCoro::Task<> runStartTest(std::shared_ptr<TestLaunchScreenSteps> steps,
                           std::shared_ptr<NetworkHelper> network, std::string subjectId,
                           nlohmann::ordered_json test) {
    // Only the dereferenced objects are handed on, so the shared pointers held as this coroutine's
    // parameters are what keep both alive across each suspension.
    co_await TestLaunch::startTest(*steps, *network, TestLaunch::networkTime(), std::move(subjectId),
                                   std::move(test));
}

QCoro::Task<> runOpenSubjective(std::shared_ptr<TestLaunchScreenSteps> steps,
                                std::shared_ptr<NetworkHelper> network, std::optional<AllCourseData> course,
                                std::optional<TestSeriesData> series, std::string testId) {
    co_await TestLaunch::openSubjectiveTest(*steps, *network, std::move(course), std::move(series),
                                            std::move(testId));
}

QCoro::Task<> runOpenOmr(std::shared_ptr<TestLaunchScreenSteps> steps, std::shared_ptr<NetworkHelper> network,
                         std::string testId, std::optional<TestPDFData> testPdf,
                         std::optional<TestOmrModel> history, bool reattempt) {
    co_await TestLaunch::validateAndOpenOMRTest(*steps, *network, std::move(testId), std::move(testPdf),
                                                std::move(history), reattempt);
}

}  // namespace

// The subject id and test are copied out of `route`, which is only a reference and may be gone
// once the coroutine first suspends and this function returns.
void openRoute(QWidget* context, const StartTestRoute& route) {
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    // A test of a test pass is checked by the test-pass server, which also serves the rest of its track.
    platform::fireAndForget(
        runStartTest(steps, TestLaunch::network(context, route.testPass), route.subjectId, route.test),
        u"TestHelper.startTest"_qs);
}

void openRoute(QWidget* context, const OpenTestRoute& route) {
    // Nothing about the test is checked here: the card screen loads it by id. The user id is read
    // from local storage at the moment of opening, not taken from the route.
    navigate(context, TestTitleByIdRoute{route.testId, QString::fromStdString(LocalRepo::getUserId()),
                                         route.image, route.purchased});
}

void openRoute(QWidget* context, const OpenSubjectiveTestRoute& route) {
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    platform::fireAndForget(
        runOpenSubjective(steps, TestLaunch::network(context), route.course, route.series, route.testId),
        u"TestHelper.openSubjectiveTest"_qs);
}

void openRoute(QWidget* context, const ValidateAndOpenOmrTestRoute& route) {
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    // Both records are optional, and one the route lacks stays empty and is passed on as such.
    std::optional<TestPDFData> testPdf;
    std::optional<TestOmrModel> history;
    // Both records are read before the coroutine is started, so a failure in either one ends the
    // start here, before a network helper is even asked for.
    try {
        if (route.testPdf) testPdf = TestPDFData::fromJson(*route.testPdf);
        if (route.omrTestHistory) history = TestOmrModel::fromMap(*route.omrTestHistory);
    } catch (...) {
        // A card's record that cannot be read is said so, never thrown into the tap that opened it.
        steps->showMessage(platform::currentExceptionText());
        return;
    }
    platform::fireAndForget(runOpenOmr(steps, TestLaunch::network(context), route.testId, std::move(testPdf),
                                       std::move(history), route.reattempt),
                            u"TestHelper.validateAndOpenOMRTest"_qs);
}

}  // namespace app
