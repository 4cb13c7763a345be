/*
 * Tests the hand-over of a live class to the opener registered as LiveVideoHelper.videoClick. One
 * test swaps that registry entry for a recorder, builds the screen through routeFromData and
 * checks how often the class is handed over and with which arguments. The other calls the static
 * card builder directly, with no widget or registry involved.
 */
#include <gtest/gtest.h>

#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/screen_registry.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_class_redirection_screen_test {

using namespace std::chrono_literals;
using testing_support::waitUntil;

TEST(LiveClassRedirectionScreen, HandsTheClassOverOnceAcrossRebuildsAndRefusesBack) {
    std::vector<QVariantMap> handed;
    // The registry is reached through static calls, so the present opener is kept to be put back;
    // a leftover recorder would write to the handed vector after it is gone.
    const ScreenRegistry::Opener before = ScreenRegistry::opener(u"LiveVideoHelper.videoClick"_qs);
    ScreenRegistry::registerOpener(u"LiveVideoHelper.videoClick"_qs,
                                   [&](QWidget*, const QVariantMap& args) { handed.push_back(args); });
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
    // Hiding, showing again and a direct handleVideoClick are three chances of a second hand-over.
    // The spin gives a queued one time to arrive before the count is read.
    screen->hide();
    screen->show();
    redirection->handleVideoClick();
    testing_support::spin(50ms);
    ScreenRegistry::registerOpener(u"LiveVideoHelper.videoClick"_qs, before);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_FALSE(redirection->routeWillPop());
    const QVariantMap& args = handed.front();
    EXPECT_TRUE(args.value(u"folderWiseCourse"_qs).toBool());
    EXPECT_TRUE(args.value(u"fromNotificationHistory"_qs).toBool());
    EXPECT_FALSE(args.value(u"fromPushNotification"_qs).toBool());
    const auto card = nlohmann::ordered_json::parse(args.value(u"card"_qs).toString().toStdString());
    // The ids stay JSON strings while ytFlag becomes a number, so these comparisons check the type
    // as well as the value.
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
    // The purchase fields reach the card as the strings given, while ytFlag "1" turns into the
    // number 1.
    const auto card = LiveClassRedirectionScreen::card(params);
    EXPECT_EQ(card["is_purchased"], "0");
    EXPECT_EQ(card["free_flag"], "2");
    EXPECT_EQ(card["ytFlag"], 1);
}

}  // namespace live_class_redirection_screen_test
}  // namespace app
