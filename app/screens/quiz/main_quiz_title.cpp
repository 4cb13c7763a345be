#include "app/screens/quiz/main_quiz_title.h"

#include "app/screens/test_series/main_test_title.h"

namespace app {

QWidget* MainQuizTitle::fromArgs(const QVariantMap& args) {
    MainTestTitle::Params params = MainTestTitle::paramsOf(args);
    params.isTestPass = false;
    params.machine = MainTestTitle::Params::Machine::own;
    params.configuredTabs = false;
    params.screenName = u"MainQuizTitle"_qs;
    return new MainTestTitle(std::move(params));
}

}  // namespace app
