#pragma once

#include <QPointer>
#include <QWidget>

#include "app/blocs/test_launch/test_launch.h"
#include "app/screens/profile/own_route.h"

namespace app {

// The launch rules' dialogs, messages and screens, from the screen a start runs on. Once that
// screen is gone it opens nothing and its questions answer "no".
class TestLaunchScreenSteps final : public TestLaunchSteps {
public:
    explicit TestLaunchScreenSteps(QWidget* context);

    QCoro::Task<bool> askPassword(QString encipheredPassword) override;
    QCoro::Task<std::optional<nlohmann::ordered_json>> askPretestData() override;
    void showMessage(const QString& message) override;
    void showProgress(bool shown) override;
    void openTestTerms(const nlohmann::ordered_json& testTitleData, const std::string& testSubjectId,
                       bool testPass) override;
    void openWebTest(const QString& link) override;
    void openSubjectiveTest(const std::optional<AllCourseData>& course, const TestPDFData& test,
                            const std::optional<TestSeriesData>& series) override;
    void openOmrTestTerms(const OmrTestTermsRoute& route) override;
    bool stillShown() const override;

private:
    QPointer<QWidget> m_context;
    OwnRoute m_progress;
};

}  // namespace app
