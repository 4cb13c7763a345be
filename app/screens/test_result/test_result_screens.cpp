#include "app/screens/test_result/test_result_screens.h"

#include "app/blocs/test_launch/test_launch.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_paper/test_ui_type.h"
#include "app/screens/test_launch/test_launch_args.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/omr_result_screen.h"
#include "app/screens/test_result/result_pages.h"
#include "app/screens/test_result/saved_questions_screen.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/web_routes.h"

namespace app {

void TestResultScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"TestResult"_qs,
                 [](const QVariantMap& args) -> QWidget* { return TestResult::fromArgs(args); });
    table.insert(u"NewTestResult"_qs,
                 [](const QVariantMap& args) -> QWidget* { return NewTestResult::fromArgs(args); });
    table.insert(u"SavedQuestionsScreen"_qs, &SavedQuestionsScreen::fromArgs);
    table.insert(u"SavedQuestionPage"_qs, [](const QVariantMap& args) -> QWidget* {
        return new SavedQuestionPage(args.value(u"questions"_qs).value<SavedQuestionList>(),
                                     args.value(u"index"_qs).toInt());
    });
    table.insert(u"QuizSolutions"_qs, &QuizSolutions::fromArgs);
    table.insert(u"StudentReport"_qs, &StudentReport::fromArgs);
    table.insert(u"OmrResultScreen"_qs,
                 [](const QVariantMap& args) -> QWidget* { return OmrResultScreen::fromArgs(args); });
}

void TestResultScreens::registerOpeners(
    QHash<QString, std::function<void(QWidget*, const QVariantMap&)>>& table) {
    table.insert(u"TestHelper.viewResult"_qs, &TestResultScreens::viewResult);
}

void TestResultScreens::viewResult(QWidget* context, const QVariantMap& args) {
    const nlohmann::ordered_json test = TestLaunchArgs::json(args.value(u"test"_qs));
    const nlohmann::ordered_json* showResult = json::member(test, "show_result");
    if (showResult && !showResult->is_null() && json::textForm(*showResult) == "0")
        return UIHelper::showMessage(context, QString::fromLatin1(kNotDeclared));
    const nlohmann::ordered_json* uiType = json::member(test, "ui_type");
    const std::optional<std::string> look =
        uiType && !uiType->is_null() ? std::optional(json::textForm(*uiType)) : std::nullopt;
    if (TestUITypes::fromValue(look) == TestUIType::webview) {
        // The address carries the session's token: it goes to the page and nowhere else.
        const std::optional<QString> address = TestLaunch::generateUrlForWebview(test, true);
        if (address && !address->isEmpty())
            return navigate(context,
                            MyWebViewRoute{.url = *address, .showAppBar = true, .horizontalPadding = 0.0});
    }
    ViewResultDialogBox::open(context, ViewResultDialogBox::paramsOfCard(
                                           test, args.value(u"testSeriesId"_qs).toString().toStdString(),
                                           args.value(u"subjectId"_qs).toString().toStdString()));
}

}  // namespace app
