/*
 * Carries out the launch rules' requests on screen: it asks for the password and pretest data,
 * shows messages and the loader, and navigates to the test screens. Each request starts from
 * m_context, a guarded pointer that turns null when that widget is destroyed, so it is tested
 * again on every call. The loader is the one thing kept between calls, in m_progress.
 */
#include "app/screens/test_launch/test_launch_screen_steps.h"

#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/subjective_routes.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/screens/test_launch/test_password_dialog.h"
#include "app/screens/test_run/pretest_data_collection_sheet.h"

namespace app {

TestLaunchScreenSteps::TestLaunchScreenSteps(QWidget* context) : m_context(context) {}

QCoro::Task<bool> TestLaunchScreenSteps::askPassword(QString encipheredPassword) {
    if (!m_context) co_return false;
    co_return co_await TestPasswordDialog::show(m_context, std::move(encipheredPassword));
}

QCoro::Task<std::optional<nlohmann::ordered_json>> TestLaunchScreenSteps::askPretestData() {
    if (!m_context) co_return std::nullopt;
    const std::optional<PretestData> data = co_await showPretestDataCollectionSheet(m_context);
    // A sheet closed without data gives the same empty answer as a screen that is gone; the caller
    // cannot tell them apart here, but can ask stillShown().
    if (!data) co_return std::nullopt;
    co_return data->toJson();
}

void TestLaunchScreenSteps::showMessage(const QString& message) {
    if (m_context) UIHelper::showMessage(m_context, message);
}

void TestLaunchScreenSteps::showProgress(bool shown) {
    // Closing comes before the look at m_context, so the loader is still closed after the screen
    // has gone. Opening needs the screen, and a second showProgress(true) keeps the loader that is
    // already open.
    if (!shown) {
        m_progress.close();
    } else if (m_context && !m_progress.isOpen()) {
        m_progress.set(UIHelper::showLoaderDialog(m_context));
    }
}

void TestLaunchScreenSteps::openTestTerms(const nlohmann::ordered_json& testTitleData,
                                          const std::string& testSubjectId, bool testPass) {
    if (!m_context) return;
    navigate(m_context, TestTermsRoute{testTitleData, testSubjectId, testPass});
}

void TestLaunchScreenSteps::openWebTest(const QString& link) {
    if (!m_context) return;
    // The link carries the student's token: it goes to the app's own web page screen only.
    navigate(m_context, MyWebViewRoute{.url = link, .showAppBar = true, .horizontalPadding = 0.0});
}

void TestLaunchScreenSteps::openSubjectiveTest(const std::optional<AllCourseData>& course,
                                               const TestPDFData& test,
                                               const std::optional<TestSeriesData>& series) {
    if (!m_context) return;
    // A test whose figures cannot be read opens the error view in its place.
    navigate(m_context, SubjectiveTestViewRoute{course, test, series});
}

void TestLaunchScreenSteps::openOmrTestTerms(const OmrTestTermsRoute& route) {
    if (!m_context) return;
    navigate(m_context, route);
}

// True for as long as the widget exists, even when it is hidden or covered by another screen.
bool TestLaunchScreenSteps::stillShown() const { return !m_context.isNull(); }

}  // namespace app
