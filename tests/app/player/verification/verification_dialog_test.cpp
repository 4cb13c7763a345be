#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/screens/player/verification_dialog.h"
#include "platform/bloc/fire_and_forget.h"
#include "tests/app/player/player_screen_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;

// A verification page of the sandbox: `script` runs once it has loaded.
std::string page(const std::string& script) {
    return "<html><body><script>window.addEventListener('load', function () { setTimeout(function () {" +
           script + "}, 300); });</script></body></html>";
}

class VerificationDialogTest : public PlayerScreenTest {
protected:
    // Starts the wait; `result` is set when it ends.
    void start(std::optional<std::optional<QString>>& result) {
        flavor->verificationPage = QString::fromStdString(server.baseUrl()) + u"verify"_qs;
        platform::fireAndForget(wait(nav.topRoute(), result), u"verification"_qs);
        QCoreApplication::processEvents();
    }
    static QCoro::Task<> wait(QWidget* context, std::optional<std::optional<QString>>& result) {
        result = co_await VerificationDialog::getReCaptchaValue(context);
    }
};

TEST_F(VerificationDialogTest, ThePagesTokenEndsTheWaitAndClosesTheDialog) {
    server.addRoute("GET", "verify",
                    sandbox::SandboxResponse::text(
                        page("window.postMessage('a text', '*'); window.postMessage({token: 'tok-9'}, '*');"),
                        "text/html"));
    std::optional<std::optional<QString>> result;
    start(result);
    EXPECT_EQ(nav.topRouteName(), u"verificationDialog"_qs);
    testing_support::waitUntil([&] { return result.has_value(); }, 12s);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::optional<QString>(u"tok-9"_qs));
    EXPECT_NE(nav.topRouteName(), u"verificationDialog"_qs);
}

TEST_F(VerificationDialogTest, NothingAfterFifteenSeconds) {
    TimerSeam::setManual(true);
    server.addRoute("GET", "verify",
                    sandbox::SandboxResponse::text(page("console.log('no token');"), "text/html"));
    std::optional<std::optional<QString>> result;
    start(result);
    TimerSeam::advance(14999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    TimerSeam::advance(1ms);
    testing_support::waitUntil([&] { return result.has_value(); }, 2s);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    EXPECT_NE(nav.topRouteName(), u"verificationDialog"_qs);
}

}  // namespace
}  // namespace app::player_test
