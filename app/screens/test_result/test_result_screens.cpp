/*
 * Turns route values into widgets, and turns a tapped test result into whichever of three outcomes
 * fits. Each makeScreen overload is picked by its route's type and returns a new widget with no
 * parent, so ownership passes to the caller. openRoute() has no single widget to return: it shows
 * a message, navigates to a web page or opens the result dialog, checked in that order.
 */
#include "app/screens/test_result/test_result_screens.h"

#include "app/blocs/test_launch/test_launch.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_paper/test_ui_type.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/omr_result_screen.h"
#include "app/screens/test_result/result_pages.h"
#include "app/screens/test_result/saved_questions_screen.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/web_routes.h"

namespace app {

QWidget* makeScreen(const TestResultRoute& route) {
    // A ready result is used only when it also carries a helper; otherwise the screen gets just
    // the two ids.
    if (route.result && route.result->helper) return new TestResult(route.result);
    return new TestResult(route.testId, route.testSeriesId);
}

QWidget* makeScreen(const NewTestResultRoute& route) { return new NewTestResult(route.result); }

QWidget* makeScreen(const SavedQuestionsScreenRoute& route) {
    return new SavedQuestionsScreen(route.title.isEmpty() ? u"Saved Questions"_qs : route.title);
}

QWidget* makeScreen(const SavedQuestionPageRoute& route) {
    return new SavedQuestionPage(route.questions, route.index);
}

QWidget* makeScreen(const QuizSolutionsRoute& route) { return new QuizSolutions(route.questions); }

QWidget* makeScreen(const StudentReportRoute& route) {
    return new StudentReport(route.title.isEmpty() ? u"Student Progress Report"_qs : route.title);
}

QWidget* makeScreen(const OmrResultScreenRoute& route) {
    // The record is wrapped in a shared pointer to const, so the screen and whoever shares it can
    // read the model but not change it.
    return new OmrResultScreen(std::make_shared<const TestOmrModel>(route.record));
}

void openRoute(QWidget* context, const ViewResultRoute& route) {
    const nlohmann::ordered_json& test = route.test;
    const nlohmann::ordered_json* showResult = json::member(test, "show_result");
    // A missing or null "show_result" lets the result through; only a value whose text form is "0"
    // stops here.
    if (showResult && !showResult->is_null() && json::textForm(*showResult) == "0")
        return UIHelper::showMessage(context, QString::fromLatin1(TestResultScreens::kNotDeclared));
    const nlohmann::ordered_json* uiType = json::member(test, "ui_type");
    // Absent and null are folded into nullopt, so fromValue() decides the look for both in the
    // same way.
    const std::optional<std::string> look =
        uiType && !uiType->is_null() ? std::optional(json::textForm(*uiType)) : std::nullopt;
    if (TestUITypes::fromValue(look) == TestUIType::webview) {
        // The address carries the session's token: it goes to the page and nowhere else.
        const std::optional<QString> address = TestLaunch::generateUrlForWebview(test, true);
        // Without a usable address control falls through to the dialog, so a webview test still
        // gets a response.
        if (address && !address->isEmpty())
            return navigate(context,
                            MyWebViewRoute{.url = *address, .showAppBar = true, .horizontalPadding = 0.0});
    }
    ViewResultDialogBox::open(context,
                              ViewResultDialogBox::paramsOfCard(test, route.testSeriesId, route.subjectId));
}

}  // namespace app
