#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/live_views/hand_raise_widgets.h"
#include "app/screens/live_views/live_chats.h"
#include "app/screens/live_views/live_class_redirection_screen.h"
#include "app/screens/live_views/poll.h"
#include "app/screens/live_views/telegram.h"
#include "app/screens/live_views/telegram_link_reminder_widget.h"
#include "app/screens/live_views/workshops.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/responsive.h"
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
    testing_support::ScreenStandIn<MyWebViewRoute> page;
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

// Pictures of the workshops and the messenger group links at a phone and a tablet size, for
// review, over the sandbox's own data.
class LiveViewsPicturesOnTheApi : public LiveViewsScreensOnTheApi {
public:
    void SetUp() override {
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        LiveViewsScreensOnTheApi::SetUp();
    }
};

TEST_F(LiveViewsPicturesOnTheApi, WorkshopsAndMessengerLinksAtPhoneAndTabletSizes) {
    using namespace std::chrono_literals;
    const QString folder = QString::fromUtf8(VELMORA_BINARY_DIR "/artefacts/live");
    QDir().mkpath(folder);
    const auto save = [&](QWidget& widget, const QString& name) {
        widget.repaint();
        testing_support::spin(50ms);
        EXPECT_TRUE(widget.grab().save(folder + u"/"_qs + name + u".png"_qs)) << name.toStdString();
    };
    // The paid workshop of the sandbox's list, as its list answers it.
    QFile listFile(QString::fromUtf8(VELMORA_SOURCE_DIR "/tools/sandbox/data/workshops.json"));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    const auto routes = nlohmann::ordered_json::parse(listFile.readAll().toStdString());
    const WorkShop paid = WorkShop::fromJson(routes.at(0).at("body").at("data").at(1));
    const auto labelsOf = [](QWidget& widget) { return widget.findChildren<QLabel*>().size(); };

    for (const auto& [size, label] :
         {std::pair{QSize(390, 844), u"phone"_qs}, std::pair{QSize(834, 1194), u"tablet"_qs}}) {
        SCOPED_TRACE(label.toStdString());
        platform::Responsive::instance().setOverrideSize(size);
        {
            WorkshopScreen list(u"Workshops"_qs);
            list.resize(size);
            list.show();
            ASSERT_TRUE(testing_support::waitUntil(
                [&] { return list.findChildren<WorkshopCard*>().size() == 2; }, 10s));
            save(list, u"workshop_list_"_qs + label);
        }
        {
            WorkshopDetailsScreen details(paid, std::make_shared<WorkShopSessionBloc>(network));
            details.resize(size);
            details.show();
            testing_support::spin(200ms);
            save(details, u"workshop_details_"_qs + label);
        }
        {
            auto sessions = std::make_shared<WorkShopSessionBloc>(network);
            WorkshopSessionsScreen screen(u"31"_qs, 20, sessions);
            screen.resize(size);
            screen.show();
            sessions->add(FetchWorkShopSessionEvent{u"31"_qs});
            ASSERT_TRUE(testing_support::waitUntil([&] { return screen.cards().size() == 2; }, 10s));
            save(screen, u"workshop_sessions_"_qs + label);
        }
        {
            Telegram groups(u"901"_qs, u"3"_qs);
            groups.resize(size.width(), 300);
            groups.show();
            ASSERT_TRUE(testing_support::waitUntil([&] { return groups.cards().size() == 1; }, 10s));
            save(groups, u"messenger_list_"_qs + label);
        }
        {
            LocalRepo::remove("TELEGRAM_CONNECT-77");
            QWidget course;
            auto* column = new QVBoxLayout(&course);
            auto* banner = new TelegramLinkReminderWidget(u"77"_qs, u"10"_qs, {}, &course);
            column->addWidget(banner);
            column->addStretch(1);
            course.resize(size.width(), 240);
            course.show();
            ASSERT_TRUE(testing_support::waitUntil([&] { return banner->bannerShown(); }, 10s));
            testing_support::spin(50ms);
            EXPECT_GT(labelsOf(*banner), 0);
            save(course, u"messenger_banner_"_qs + label);
        }
        platform::Responsive::instance().clearOverrideSize();
    }
    EXPECT_TRUE(testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
}

}  // namespace live_views_screens_test
}  // namespace app
