#include <gtest/gtest.h>

#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/live_views/poll.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/screen_registry.h"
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
        {u"LiveChats"_qs, {{u"liveModel"_qs, QVariant::fromValue(model)}, {u"overlay"_qs, false}}, "app::LiveChats"},
        {u"LiveClassRedirectionScreen"_qs, {{u"id"_qs, u"9"_qs}}, "app::LiveClassRedirectionScreen"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> made(ScreenRegistry::create({c.name, c.args}));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(qobject_cast<PlaceholderScreen*>(made.get()), nullptr) << c.name.toStdString();
        EXPECT_STREQ(made->metaObject()->className(), c.className);
    }
}

}  // namespace live_views_screens_test
}  // namespace app
