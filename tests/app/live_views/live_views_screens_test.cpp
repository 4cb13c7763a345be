/*
 * Checks that the live-view routes build their real widgets, both from typed route objects and
 * from names and fields found in data. Views that need the API run on the home fixture, which
 * supplies a server and a network helper. The picture test goes further: it loads the sandbox
 * data, waits until each view has its cards and saves a screenshot at a phone and a tablet size.
 */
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
#include "app/storage/local_repo.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/responsive.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/live_views_routes.h"
#include "platform/device/wake_lock.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace live_views_screens_test {

// Each route is made and its widget's meta-object name compared with the expected class. That name
// is the class's own only where it declares Q_OBJECT; without the macro the nearest base would be
// reported.
TEST(LiveViewsScreens, TheRoutesOpenTheRealViews) {
    LiveVideoPlayerModel model;
    model.recordingSchedule = "401";
    const struct {
        AnyRoute route;
        const char* className;
    } cases[] = {
        {anyRoute(PollRoute{.classKey = u"401"_qs}), "app::Poll"},
        {anyRoute(LiveChatsRoute{.liveModel = model, .overlay = false}), "app::LiveChats"},
        {anyRoute(LiveClassRedirectionRoute{.id = u"9"_qs}), "app::LiveClassRedirectionScreen"},
        {anyRoute(ZoomWebViewRoute{.meetingId = u"1"_qs, .password = u"2"_qs}), "app::ZoomWebViewScreen"},
        {anyRoute(WebinarRoute{.url = u"https://webinar.velmoraclasses.example/r"_qs}), "app::Webinar"},
        {anyRoute(HandRaiseCallRoute{.classKey = u"401"_qs}), "app::HandRaiseCallWidget"},
        {anyRoute(HandRaiseRequestRoute{.classKey = u"401"_qs}), "app::HandRaiseRequestWidget"},
    };
    // The rooms' pages and display lock stay out of it: no browser engine, no desktop bus.
    testing_support::NamedScreenStandIn page(u"MyWebView"_qs);
    // A connection name that was never opened gives a disconnected bus, so the rooms can be built
    // without reaching a desktop service. The override is static and is taken back after the loop.
    platform::WakeLock::setBus(QDBusConnection(u"no-bus"_qs));
    for (const auto& c : cases) {
        // The widget is made without a parent, so the unique_ptr owns it and destroys it before
        // the next case.
        std::unique_ptr<QWidget> made(c.route.make());
        ASSERT_NE(made, nullptr);
        // A placeholder would also be a valid widget, so it is ruled out by type; the route's name
        // tells which case failed.
        EXPECT_EQ(qobject_cast<PlaceholderScreen*>(made.get()), nullptr) << c.route.name().toStdString();
        EXPECT_STREQ(made->metaObject()->className(), c.className);
    }
    platform::WakeLock::setBus(std::nullopt);
}

// What the video routers, links and notifications name reaches the same views, the meeting
// app's opener among them.
TEST(LiveViewsScreens, TheNamesInDataReadTheirFields) {
    // The optional route is asserted before it is read, and as<> gives null for a different route
    // type, so a wrong mapping fails here instead of crashing.
    const auto webinar = routeFromData(u"Webinar"_qs, {{u"url"_qs, u"https://w.example/r"_qs}});
    ASSERT_TRUE(webinar && webinar->as<WebinarRoute>());
    EXPECT_EQ(webinar->as<WebinarRoute>()->url, u"https://w.example/r"_qs);
    const auto room =
        routeFromData(u"ZoomWebViewScreen"_qs, {{u"meetingId"_qs, u"1"_qs}, {u"password"_qs, u"2"_qs}});
    ASSERT_TRUE(room && room->as<ZoomWebViewRoute>());
    EXPECT_EQ(room->as<ZoomWebViewRoute>()->meetingId, u"1"_qs);
    EXPECT_EQ(room->as<ZoomWebViewRoute>()->password, u"2"_qs);
    // This name is that of an opener, not of a screen, yet it too resolves to a typed route that
    // holds the meeting's details.
    const auto app = routeFromData(u"ZoomHelper.openZoomMeeting"_qs,
                                   {{u"meetingId"_qs, u"m"_qs}, {u"password"_qs, u"p"_qs}});
    ASSERT_TRUE(app && app->as<ZoomMeetingRoute>());
    EXPECT_EQ(app->as<ZoomMeetingRoute>()->meetingId, u"m"_qs);
    // A link names the flags by their older names; the current names win when both are there.
    const auto older = routeFromData(u"LiveClassRedirectionScreen"_qs, {{u"id"_qs, u"9"_qs},
                                                                        {u"courseId"_qs, u"44"_qs},
                                                                        {u"ytFlag"_qs, 0},
                                                                        {u"isFolderWise"_qs, true},
                                                                        {u"fromNotification"_qs, true},
                                                                        {u"fromHistory"_qs, true}});
    ASSERT_TRUE(older && older->as<LiveClassRedirectionRoute>());
    const LiveClassRedirectionRoute& read = *older->as<LiveClassRedirectionRoute>();
    EXPECT_EQ(read.id, u"9"_qs);
    EXPECT_EQ(read.courseId, u"44"_qs);
    // The data held the number 0, and the route stores it as the text "0".
    EXPECT_EQ(read.ytFlag, u"0"_qs);
    EXPECT_TRUE(read.isFolderWiseCourse);
    EXPECT_TRUE(read.fromPushNotification);
    EXPECT_TRUE(read.fromNotificationHistory);
    // The current name says false and the older one true, so merely combining the two flags would
    // fail this check.
    const auto both = routeFromData(u"LiveClassRedirectionScreen"_qs,
                                    {{u"isFolderWiseCourse"_qs, false}, {u"isFolderWise"_qs, true}});
    ASSERT_TRUE(both && both->as<LiveClassRedirectionRoute>());
    EXPECT_FALSE(both->as<LiveClassRedirectionRoute>()->isFolderWiseCourse);
}

}  // namespace live_views_screens_test
}  // namespace app

namespace app {
namespace live_views_screens_test {

// Adds the network helper to the providers for views that look it up there when they are built.
// The base setup runs first, since it prepares what this one extends.
class LiveViewsScreensOnTheApi : public home_test::HomeTest {
public:
    void SetUp() override {
        HomeTest::SetUp();
        // The deleter does nothing because the fixture owns network; the shared pointer merely
        // lends it out, and a normal deleter would free an object it does not own.
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
    }
};

// These routes are kept apart from the first test because their views need the provided network
// helper.
TEST_F(LiveViewsScreensOnTheApi, TheWorkshopListAndTheMessengerTabOpenTheRealViews) {
    const struct {
        AnyRoute route;
        const char* className;
    } cases[] = {
        {anyRoute(WorkshopRoute{.title = u"Workshops"_qs}), "app::WorkshopScreen"},
        {anyRoute(TelegramRoute{.courseId = u"12"_qs, .type = u"1"_qs}), "app::Telegram"},
        {anyRoute(TelegramLinkReminderRoute{.courseId = u"12"_qs, .type = u"10"_qs}),
         "app::TelegramLinkReminderWidget"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> made(c.route.make());
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->metaObject()->className(), c.className) << c.route.name().toStdString();
    }
}

// Pictures of the workshops and the messenger group links at a phone and a tablet size, for
// review, over the sandbox's own data.
class LiveViewsPicturesOnTheApi : public LiveViewsScreensOnTheApi {
public:
    void SetUp() override {
        // Loaded before the base setup, so the server already has the sandbox data when the rest
        // of the fixture starts.
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        LiveViewsScreensOnTheApi::SetUp();
    }
};

TEST_F(LiveViewsPicturesOnTheApi, WorkshopsAndMessengerLinksAtPhoneAndTabletSizes) {
    using namespace std::chrono_literals;
    const QString folder = QString::fromUtf8(VELMORA_BINARY_DIR "/artefacts/live");
    // Creates missing parent folders too and succeeds when the folder already exists, so repeated
    // runs write over the same pictures.
    QDir().mkpath(folder);
    // Paints once, lets pending work run and only then takes the picture. A failed save is an
    // EXPECT, so the remaining pictures are still made.
    const auto save = [&](QWidget& widget, const QString& name) {
        widget.repaint();
        testing_support::spin(50ms);
        EXPECT_TRUE(widget.grab().save(folder + u"/"_qs + name + u".png"_qs)) << name.toStdString();
    };
    // The paid workshop of the sandbox's list, as its list answers it.
    QFile listFile(QString::fromUtf8(VELMORA_SOURCE_DIR "/tools/sandbox/data/workshops.json"));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    const auto routes = nlohmann::ordered_json::parse(listFile.readAll().toStdString());
    // The file is a list of routes; the workshop is the second entry in the data of the first
    // route's body. Reading it from there keeps the details page in step with the list.
    const WorkShop paid = WorkShop::fromJson(routes.at(0).at("body").at("data").at(1));
    const auto labelsOf = [](QWidget& widget) { return widget.findChildren<QLabel*>().size(); };

    for (const auto& [size, label] :
         {std::pair{QSize(390, 844), u"phone"_qs}, std::pair{QSize(834, 1194), u"tablet"_qs}}) {
        SCOPED_TRACE(label.toStdString());
        // The layout code reads its size from this shared instance, so the size has to be set
        // before a view is built; resizing the widget alone would not change it. It is cleared at
        // the end of each pass.
        platform::Responsive::instance().setOverrideSize(size);
        {
            WorkshopScreen list(u"Workshops"_qs);
            list.resize(size);
            list.show();
            // The cards appear after the server's answer, so their number tells when the picture
            // is worth taking.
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
            // The session list is requested here, through the bloc shared with the screen. The
            // event is added after the screen has been built, so it is there to receive the
            // answer.
            sessions->add(FetchWorkShopSessionEvent{u"31"_qs});
            ASSERT_TRUE(testing_support::waitUntil([&] { return screen.cards().size() == 2; }, 10s));
            save(screen, u"workshop_sessions_"_qs + label);
        }
        {
            Telegram groups(u"901"_qs, u"3"_qs);
            // The width follows the device, but the height is fixed because a single group card
            // needs little room.
            groups.resize(size.width(), 300);
            groups.show();
            ASSERT_TRUE(testing_support::waitUntil([&] { return groups.cards().size() == 1; }, 10s));
            save(groups, u"messenger_list_"_qs + label);
        }
        {
            // Removes the value stored for course 77, the course of the banner below, so that an
            // earlier run cannot influence whether the banner shows.
            LocalRepo::remove("TELEGRAM_CONNECT-77");
            QWidget course;
            auto* column = new QVBoxLayout(&course);
            // The banner belongs to the course widget and goes with it at the end of the block.
            // The stretch added after it keeps it at the top of the column.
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
    // Detached work may outlive the widget that started it, so it has to finish before the fixture
    // takes down the server and the network.
    EXPECT_TRUE(testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s));
}

}  // namespace live_views_screens_test
}  // namespace app
