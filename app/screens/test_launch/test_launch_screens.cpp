#include "app/screens/test_launch/test_launch_screens.h"

#include <memory>

#include "app/blocs/test_launch/test_launch.h"
#include "app/helpers/page_route.h"
#include "app/screens/subjective/subjective_test_view.h"
#include "app/screens/test_launch/omr_test_terms.h"
#include "app/screens/test_launch/test_launch_args.h"
#include "app/screens/test_launch/test_launch_screen_steps.h"
#include "app/screens/test_launch/test_terms.h"
#include "app/screens/test_launch/test_title_by_id_screen.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The steps and the API operations live as long as the start that uses them.
QCoro::Task<> runStartTest(std::shared_ptr<TestLaunchScreenSteps> steps,
                           std::shared_ptr<NetworkHelper> network, std::string subjectId,
                           nlohmann::ordered_json test) {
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

template <typename T>
std::optional<T> launchArg(const QVariantMap& args, const QString& key) {
    if (!args.contains(key) || !args.value(key).canConvert<T>()) return std::nullopt;
    return args.value(key).value<T>();
}

}  // namespace

void TestLaunchScreens::registerInto(QHash<QString, ScreenRegistry::Factory>& table) {
    table.insert(u"TestTerms"_qs, &TestTerms::fromArgs);
    table.insert(u"OMRTestTerms"_qs, &OMRTestTerms::fromArgs);
    table.insert(u"SubjectiveTestView"_qs, &SubjectiveTestView::fromArgs);
    table.insert(u"TestTitleByIdScreen"_qs, &TestTitleByIdScreen::fromArgs);
}

void TestLaunchScreens::registerOpeners(QHash<QString, ScreenRegistry::Opener>& table) {
    table.insert(u"TestHelper.startTest"_qs, &TestLaunchScreens::startTest);
    table.insert(u"TestHelper.openTest"_qs, &TestLaunchScreens::openTest);
    table.insert(u"TestHelper.openSubjectiveTest"_qs, &TestLaunchScreens::openSubjectiveTest);
    table.insert(u"TestHelper.validateAndOpenOMRTest"_qs, &TestLaunchScreens::validateAndOpenOMRTest);
}

void TestLaunchScreens::startTest(QWidget* context, const QVariantMap& args) {
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    // A test of a test pass is checked by the test-pass server, which also serves the rest of its track.
    platform::fireAndForget(
        runStartTest(steps, TestLaunch::network(context, args.value(u"testPass"_qs).toBool()),
                     args.value(u"subjectId"_qs).toString().toStdString(),
                     TestLaunchArgs::json(args.value(u"test"_qs))),
        u"TestHelper.startTest"_qs);
}

void TestLaunchScreens::openTest(QWidget* context, const QVariantMap& args) {
    TestTitleByIdScreen::Params params;
    params.testId = args.value(u"testId"_qs).toString();
    params.userId = QString::fromStdString(LocalRepo::getUserId());
    params.thumbnail = args.value(u"image"_qs).toString();
    params.isPurchased = args.value(u"purchased"_qs).toBool();
    moveTo(context, new TestTitleByIdScreen(std::move(params)));
}

void TestLaunchScreens::openSubjectiveTest(QWidget* context, const QVariantMap& args) {
    // `fromCourse` changes nothing here: the course, when given, is what the screen records under.
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    platform::fireAndForget(
        runOpenSubjective(steps, TestLaunch::network(context), launchArg<AllCourseData>(args, u"course"_qs),
                          launchArg<TestSeriesData>(args, u"series"_qs),
                          args.value(u"testId"_qs).toString().toStdString()),
        u"TestHelper.openSubjectiveTest"_qs);
}

void TestLaunchScreens::validateAndOpenOMRTest(QWidget* context, const QVariantMap& args) {
    auto steps = std::make_shared<TestLaunchScreenSteps>(context);
    std::optional<TestPDFData> testPdf;
    std::optional<TestOmrModel> history;
    try {
        if (args.contains(u"testPdf"_qs))
            testPdf = TestPDFData::fromJson(TestLaunchArgs::json(args.value(u"testPdf"_qs)));
        if (args.contains(u"omrTestHistory"_qs))
            history = TestOmrModel::fromMap(TestLaunchArgs::json(args.value(u"omrTestHistory"_qs)));
    } catch (...) {
        // A card's record that cannot be read is said so, never thrown into the tap that opened it.
        steps->showMessage(platform::currentExceptionText());
        return;
    }
    platform::fireAndForget(
        runOpenOmr(steps, TestLaunch::network(context), args.value(u"testId"_qs).toString().toStdString(),
                   std::move(testPdf), std::move(history), args.value(u"reattempt"_qs).toBool()),
        u"TestHelper.validateAndOpenOMRTest"_qs);
}

}  // namespace app
