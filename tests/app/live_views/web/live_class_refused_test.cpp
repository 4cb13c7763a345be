// A live class the opener refuses. The opener first starts the browser engine for the
// verification page, so this runs in a program of its own (see velmora_test).
#include <gtest/gtest.h>

#include "app/screens/live_views/live_class_redirection_screen.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/home_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using testing_support::waitUntil;

class LiveClassRedirectionRefused : public home_test::HomeTest {
public:
    void SetUp() override {
        HomeTest::SetUp();
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
    }
};

TEST_F(LiveClassRedirectionRefused, ClosesWhenTheOpenerRefusesTheClass) {
    (void)nav.push(new QWidget, u"Home"_qs);
    const QStringList before = nav.routeNames();
    // The sandbox has no details for the class: the opener gives up. It first starts the browser
    // engine for the verification page, which alone can take seconds on a loaded machine.
    (void)nav.push(makeScreen(LiveClassRedirectionRoute{.id = u"9"_qs, .fromNotificationHistory = true}),
                   u"LiveClassRedirectionScreen"_qs);
    EXPECT_TRUE(waitUntil([&] { return nav.routeNames() == before; }, 20s))
        << nav.routeNames().join(u',').toStdString();
}

}  // namespace
}  // namespace app
