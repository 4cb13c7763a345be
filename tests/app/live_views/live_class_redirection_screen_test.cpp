#include <gtest/gtest.h>

#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/player_routes.h"
#include "platform/ui/navigator.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_class_redirection_screen_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

TEST(LiveClassRedirectionScreen, HandsTheClassOverOnceAcrossRebuildsAndRefusesBack) {
    std::vector<LiveVideoClickRoute> handed;
    const testing_support::ScreenStandIn<LiveVideoClickRoute> router(
        [&](const LiveVideoClickRoute& route) -> QWidget* {
            handed.push_back(route);
            return nullptr;
        });
    // As a notification names it: the older names of the flags.
    std::unique_ptr<QWidget> screen(
        routeFromData(u"LiveClassRedirectionScreen"_qs, {{u"id"_qs, u"9"_qs},
                                                         {u"courseId"_qs, u"44"_qs},
                                                         {u"ytFlag"_qs, u"x"_qs},
                                                         {u"isFolderWise"_qs, true},
                                                         {u"fromHistory"_qs, true}})
            ->make());
    screen->show();
    auto* redirection = static_cast<LiveClassRedirectionScreen*>(screen.get());
    ASSERT_TRUE(waitUntil([&] { return handed.size() == 1; }, 2s));
    screen->hide();
    screen->show();
    redirection->handleVideoClick();
    testing_support::spin(50ms);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(redirection->routeWillPop());
    const LiveVideoClickRoute& route = handed.front();
    EXPECT_TRUE(route.folderWiseCourse);
    EXPECT_TRUE(route.fromNotificationHistory);
    EXPECT_FALSE(route.fromPushNotification);
    EXPECT_TRUE(route.closeOnFailure);
    const auto card = nlohmann::ordered_json::parse(route.card.toStdString());
    EXPECT_EQ(card["id"], "9");
    EXPECT_EQ(card["course_id"], "44");
    EXPECT_EQ(card["ytFlag"], 0) << "a ytFlag that is no number reads 0";
    EXPECT_EQ(card["links"], nlohmann::ordered_json::array());
    EXPECT_EQ(card["low_latency_enabled"], false);
}

TEST(LiveClassRedirectionScreen, PassesThePurchaseTheServerAnswered) {
    LiveClassRedirectionScreen::Params params;
    params.id = u"9"_qs;
    params.ytFlag = u"1"_qs;
    params.isPurchased = u"0"_qs;
    params.freeFlag = u"2"_qs;
    const auto card = LiveClassRedirectionScreen::card(params);
    EXPECT_EQ(card["is_purchased"], "0");
    EXPECT_EQ(card["free_flag"], "2");
    EXPECT_EQ(card["ytFlag"], 1);
}

}  // namespace live_class_redirection_screen_test
}  // namespace app
