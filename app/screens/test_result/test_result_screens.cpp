#include "app/screens/test_result/test_result_screens.h"

#include "app/screens/test_result/omr_result_screen.h"
#include "app/screens/test_result/test_result.h"

namespace app {

void TestResultScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"TestResult"_qs,
                 [](const QVariantMap& args) -> QWidget* { return TestResult::fromArgs(args); });
    table.insert(u"OmrResultScreen"_qs,
                 [](const QVariantMap& args) -> QWidget* { return OmrResultScreen::fromArgs(args); });
}

}  // namespace app
