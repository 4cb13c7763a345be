#include <gtest/gtest.h>

#include "app/screens/live_views/hand_raise_widgets.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/live_views/poll.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/screen_registry.h"
#include "platform/device/wake_lock.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_views_screens_test {

TEST(LiveViewsScreens, TheNamesOpenTheRealViews) {
    LiveVideoPlayerModel model;
    model.recordingSchedule = "401";
    const struct {
        QString name;
        QVariantMap args;
        const char* className;
    } cases[] = {
        {u"Poll"_qs, {{u"classKey"_qs, u"401"_qs}}, "app::Poll"},
        {u"LiveChats"_qs,
         {{u"liveModel"_qs, QVariant::fromValue(model)}, {u"overlay"_qs, false}},
         "app::LiveChats"},
        {u"LiveClassRedirectionScreen"_qs, {{u"id"_qs, u"9"_qs}}, "app::LiveClassRedirectionScreen"},
        {u"ZoomWebViewScreen"_qs,
         {{u"meetingId"_qs, u"1"_qs}, {u"password"_qs, u"2"_qs}},
         "app::ZoomWebViewScreen"},
        {u"Webinar"_qs, {{u"url"_qs, u"https://webinar.velmoraclasses.example/r"_qs}}, "app::Webinar"},
        {u"HandRaiseCallWidget"_qs, {{u"classKey"_qs, u"401"_qs}}, "app::HandRaiseCallWidget"},
        {u"HandRaiseRequestWidget"_qs, {{u"classKey"_qs, u"401"_qs}}, "app::HandRaiseRequestWidget"},
    };
    // The rooms' pages and display lock stay out of it: no browser engine, no desktop bus.
    testing_support::ScreenStandIn page(u"MyWebView"_qs);
    platform::WakeLock::setBus(QDBusConnection(u"no-bus"_qs));
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> made(ScreenRegistry::create({c.name, c.args}));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(qobject_cast<PlaceholderScreen*>(made.get()), nullptr) << c.name.toStdString();
        EXPECT_STREQ(made->metaObject()->className(), c.className);
    }
    platform::WakeLock::setBus(std::nullopt);
    EXPECT_TRUE(static_cast<bool>(ScreenRegistry::opener(u"ZoomHelper.openZoomMeeting"_qs)));
}

}  // namespace live_views_screens_test
}  // namespace app

namespace app {
namespace live_views_screens_test {

class LiveViewsScreensOnTheApi : public home_test::HomeTest {
public:
    void SetUp() override {
        HomeTest::SetUp();
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
    }
};

TEST_F(LiveViewsScreensOnTheApi, TheWorkshopListAndTheMessengerTabOpenTheRealViews) {
    const struct {
        QString name;
        QVariantMap args;
        const char* className;
    } cases[] = {
        {u"WorkshopScreen"_qs, {{u"title"_qs, u"Workshops"_qs}}, "app::WorkshopScreen"},
        {u"Telegram"_qs, {{u"courseId"_qs, u"12"_qs}, {u"type"_qs, u"1"_qs}}, "app::Telegram"},
        {u"TelegramLinkReminderWidget"_qs,
         {{u"courseId"_qs, u"12"_qs}, {u"type"_qs, u"10"_qs}},
         "app::TelegramLinkReminderWidget"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> made(ScreenRegistry::create({c.name, c.args}));
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->metaObject()->className(), c.className) << c.name.toStdString();
    }
}

}  // namespace live_views_screens_test
}  // namespace app
