#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <thread>

#include "tests/app/support/ui_events.h"
#include "app/base/timer_seam.h"
#include "app/firebase/cloud_session.h"
#include "app/firebase/notification_helper.h"
#include "app/firebase/user_login_watch.h"
#include "app/flavors/app_settings.h"
#include "app/screens/home/bottom_nav_tap_rules.h"
#include "app/screens/home/default_home_screen.h"
#include "app/screens/home/download_port.h"
#include "app/screens/home/home_app_bar_button.h"
#include "app/screens/home/home_bottom_navigation_bar.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/my_zone_routes.h"
#include "app/storage/download_helper.h"
#include "app/storage/local_repo_keys.h"
#include "tests/app/support/home_fixture.h"
#include "platform/cloud/cloud_auth.h"
#include "platform/cloud/crash_reporting.h"
#include "platform/downloader/background_downloader.h"
#include "platform/ui/snack_bar_host.h"
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QSet>
#include <algorithm>
#include <QScrollBar>
#include <QTest>
#include "app/core/quilo.h"
#include "app/core/startup_steps.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/home/tiles/tile_card.h"
#include "app/screens/my_zone/my_zone.h"
#include "platform/bloc/detached_tasks.h"
#include <QLabel>
#include <QPushButton>
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/screens/dashboard/dashboard_sliders.h"
#include "app/screens/home.h"
#include "app/ui/button_tab_bar.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/lazy_list_view.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"
#include "platform/ui/wheel_scrolling.h"
#include "tests/app/support/sign_in_fixture.h"
#include "tests/support/wheel_events.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/player_routes.h"
#include "tests/app/support/screen_stand_in.h"

using namespace std::chrono_literals;
using app::BottomNavAction;
using app::DefaultHomeScreen;
using app::DownloadMessage;
using app::DownloadPort;
using app::FlavorConfig;
using app::LocalRepo;
using testing_support::spin;
using testing_support::waitUntil;

namespace home_test {
namespace {

QStringList labelsOf(const std::vector<app::BottomNavItem>& items) {
    QStringList labels;
    for (const auto& item : items) labels << item.label;
    return labels;
}

// The cloud services over loopback: the sign-in service accepts the API's token for user 501,
// which the API hands out only after a while, so the sign-in is still pending when home is up.
class HomeCloudTest : public HomeTest {
protected:
    HomeCloudTest() : HomeTest("rest") {}
    void SetUp() override {
        HomeTest::SetUp();
        backend.identity().acceptCustomToken("custom-501", "501");
        app::CloudSession::setTokenSource([]() -> QCoro::Task<QString> {
            QTimer timer;
            timer.start(200ms);
            co_await timer;
            co_return QStringLiteral("custom-501");
        });
    }
};

TEST_F(HomeCloudTest, StartUpHooksRunInOrderWithoutHoldingUpTheScreen) {
    storeSession("501");
    app::Home* home = openHome();
    DefaultHomeScreen* screen = home->screen();
    EXPECT_EQ(screen->startedHooks(),
              (QStringList{u"subscribeToMainTopic"_qs, u"checkLatestVersion"_qs, u"checkForGuestUser"_qs,
                           u"checkForTestUser"_qs, u"bindBackgroundIsolate"_qs, u"firebaseLogin"_qs,
                           u"setCrashlyticsUser"_qs, u"manageUserLogin"_qs}));
    // The screen is there while the cloud sign-in still waits for its token.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(backend.services().auth().currentUser().has_value());

    EXPECT_TRUE(
        waitUntil([&] { return backend.push().subscribed.contains(app::NotificationHelper::mainTopic()); }));
    ASSERT_TRUE(waitUntil([&] { return backend.services().auth().currentUser().has_value(); }));
    EXPECT_EQ(backend.services().auth().currentUser()->uid, u"501"_qs);
    ASSERT_TRUE(
        waitUntil([] { return app::CloudSession::watch() && app::CloudSession::watch()->isListening(); }));
    EXPECT_EQ(app::CloudSession::watch()->userId(), u"501"_qs);
    EXPECT_TRUE(DownloadPort::isRegistered(QString::fromLatin1(DownloadPort::kPortName)));
    // Crash reports carry the session's user from now on.
    const QString report =
        backend.services().crashReporting().recordError(u"boom"_qs, {}, u"reason"_qs, false);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(nlohmann::json::parse(file.readAll().toStdString())["user_id"], "501");
}

// Guests and testers get no "-all" topic; the flags are the stored session's, read by home itself.
TEST_F(HomeTest, MainTopicOnlyForRegularSessions) {
    const QStringList testers = app::AppSettings::current().testerEmails;
    ASSERT_FALSE(testers.isEmpty());
    struct Case {
        const char* what;
        bool guest;
        bool tester;
        bool subscribes;
    };
    const Case cases[] = {
        {"regular", false, false, true}, {"guest", true, false, false}, {"tester", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRepo::sharedPreferences().clear();
        FlavorConfig::instance().guestMode = FlavorConfig::instance().testMode = false;
        backend.push().subscribed.clear();
        app::SignInData session = cloud_test::CloudTestBackend::session();
        if (c.tester) session.email = testers.front().toStdString();
        LocalRepo::setUserData(session);
        if (c.guest) LocalRepo::enableGuestMode();

        auto home = std::make_unique<app::Home>();
        spin(50ms);
        EXPECT_EQ(backend.push().subscribed.contains(app::NotificationHelper::mainTopic()), c.subscribes);
        EXPECT_EQ(FlavorConfig::instance().guestMode, c.guest);
        EXPECT_EQ(FlavorConfig::instance().testMode, c.tester);
    }
}

TEST_F(HomeTest, RegularAndReviewSetsOfBottomItems) {
    struct Case {
        const char* what;
        bool review;
        bool emptyReviewSet;
        QStringList labels;
    };
    const Case cases[] = {
        {"regular", false, false, {u"Home"_qs, u"Live Classes"_qs, u"Chats"_qs}},
        {"review", true, false, {u"Home"_qs, u"Downloads"_qs, u"Help"_qs}},
        {"review without a review set", true, true, {u"Home"_qs, u"Live Classes"_qs, u"Chats"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlavorConfig& flavor = FlavorConfig::instance();
        const FlavorConfig::Init init = FlavorConfig::defaultInit();
        flavor.bottomNav = init.bottomNav;
        flavor.bottomNavReview = c.emptyReviewSet ? std::vector<app::BottomNavItem>{} : init.bottomNavReview;
        flavor.testMode = c.review;
        flavor.bottomNavSelectedIndex = c.review ? 2 : 0;  // review mode always starts at the first item

        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            app::Home home;
            EXPECT_EQ(home.screen()->bottomNavLabels(), c.labels);
            EXPECT_EQ(home.screen()->selectedIndex(), 0);
            EXPECT_EQ(home.screen()->bottomNavigationBar()->count(), c.labels.size());
            EXPECT_EQ(home.screen()->currentBody()->objectName(), u"Dashboard"_qs);
        }
        // Choosing the regular set took "Downloads" out of the flavor's own set; the review set
        // keeps it.
        const bool regularChosen = !c.review || c.emptyReviewSet;
        EXPECT_EQ(labelsOf(flavor.bottomNav).contains(u"Downloads"_qs), !regularChosen);
        if (!c.emptyReviewSet) {
            EXPECT_EQ(labelsOf(flavor.bottomNavReview),
                      (QStringList{u"Home"_qs, u"Downloads"_qs, u"Help"_qs}));
        }
    }
}

TEST(BottomNavTapRules, TheFirstRuleThatAppliesDecides) {
    FlavorConfig& flavor = FlavorConfig::instance();
    const FlavorConfig saved = flavor;
    struct Case {
        const char* label;
        const char* screen;
        const char* whatsapp;
        BottomNavAction action;
    };
    const Case cases[] = {
        {"Whatsapp", "helpChat", "9876543210", BottomNavAction::openWhatsapp},
        {"Whatsapp", "helpChat", "", BottomNavAction::select},  // no number yet: an ordinary item
        {"Chats", "helpChat", "", BottomNavAction::pushItemScreen},
        {"Help", "helpChat", "", BottomNavAction::pushItemScreen},
        {"Downloads", "dashboard", "", BottomNavAction::pushDownloads},
        {"Offline", "downloads", "", BottomNavAction::pushDownloads},
        {"Shorts", "videoShorts", "", BottomNavAction::pushVideoShorts},
        {"My Attempts", "attempts", "", BottomNavAction::pushTestPassAttempts},
        {"Call us", "call", "", BottomNavAction::call},
        {"Live Classes", "liveClassTimetable", "", BottomNavAction::select},
        {"Home", "dashboard", "", BottomNavAction::select},
    };
    for (const Case& c : cases) {
        flavor.whatsappInHelp = QString::fromLatin1(c.whatsapp);
        const app::BottomNavItem item{QString::fromLatin1(c.label), {}, QString::fromLatin1(c.screen)};
        EXPECT_EQ(app::BottomNavTapRules::actionFor(item, flavor), c.action) << c.label << " / " << c.screen;
    }
    flavor = saved;
}

TEST_F(HomeTest, TapsOpenPagesOrSwitchTheBody) {
    struct Step {
        const char* tap;
        QStringList routes;  // after the tap
        int selected;
        const char* body;
    };
    struct Case {
        const char* what;
        bool review;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"regular",
         false,
         {{"Chats", {u"Home"_qs, u"ChatScreen"_qs}, 0, "Dashboard"},
          {"Live Classes", {u"Home"_qs}, 1, "VideoTimetable"},
          {"Home", {u"Home"_qs}, 0, "Dashboard"}}},
        {"review",
         true,
         {{"Downloads", {u"Home"_qs, u"Downloads"_qs}, 0, "Dashboard"},
          {"Help", {u"Home"_qs, u"ChatScreen"_qs}, 0, "Dashboard"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlavorConfig::instance().testMode = c.review;
        app::Home* home = openHome();
        app::HomeBottomNavigationBar* bar = home->screen()->bottomNavigationBar();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.tap);
            const int index =
                static_cast<int>(home->screen()->bottomNavLabels().indexOf(QString::fromLatin1(step.tap)));
            ASSERT_GE(index, 0);
            clickWidget(bar->button(index));
            spin(20ms);
            EXPECT_EQ(nav.routeNames(), step.routes);
            // The chat pushed over home has an app bar that leads back.
            if (step.routes.back() == u"ChatScreen"_qs) {
                EXPECT_NE(nav.topRoute()->findChild<app::CommonAppBar*>(), nullptr)
                    << nav.topRouteName().toStdString();
            }
            EXPECT_EQ(home->screen()->selectedIndex(), step.selected);
            EXPECT_EQ(bar->currentIndex(), step.selected);
            EXPECT_TRUE(bar->button(step.selected)->isChecked());
            EXPECT_EQ(home->screen()->currentBody()->objectName(), QString::fromLatin1(step.body));
            // Back from a pushed page to the same selected item.
            if (nav.depth() > 1) nav.pop();
            spin(20ms);
        }
        FlavorConfig::instance().bottomNav = FlavorConfig::defaultInit().bottomNav;
    }
}

// The search button shows from the first frame exactly when the stored configuration's switch is
// "1" outside review mode; the notification button follows its own switch the same way.
TEST_F(HomeTest, SearchButtonFollowsItsSwitch) {
    struct Case {
        const char* what;
        bool stored;
        std::optional<std::string> search;
        std::optional<std::string> notification;
        bool review;
        bool searchShown;
        bool notificationShown;
    };
    const Case cases[] = {
        {"no configuration", false, "1", "1", false, false, false},
        {"search on", true, "1", std::nullopt, false, true, false},
        {"search off", true, "0", "1", false, false, true},
        {"switch missing", true, std::nullopt, std::nullopt, false, false, false},
        {"review mode", true, "1", "1", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRepo::remove(app::LocalRepoKeys::configuration);
        FlavorConfig::instance().remoteAppConfig = nullptr;
        if (c.stored) storeConfiguration(c.search, c.notification);
        FlavorConfig::instance().testMode = c.review;
        app::Home home;
        EXPECT_EQ(!home.screen()->searchButton()->isHidden(), c.searchShown);
        EXPECT_EQ(!home.screen()->notificationButton()->isHidden(), c.notificationShown);
    }
    // A shown search button opens the search screen.
    FlavorConfig::instance().testMode = false;
    storeConfiguration("1");
    app::Home* home = openHome();
    home->screen()->searchButton()->click();
    spin(20ms);
    EXPECT_EQ(nav.topRouteName(), u"Search"_qs);
}

// A logout from any screen above home ends with the welcome screen alone on the stack, opened once
// and only after the store is clear; the device watch and the session's topics end with it.
TEST_F(HomeTest, LoggedOutFromAnyScreenReturnsToTheWelcomeScreenOnce) {
    struct Case {
        const char* what;
        bool fromScreenAbove;  // else: a logout with no screen and no global navigator
    };
    for (const Case c : {Case{"from a screen above home", true}, Case{"without a screen", false}}) {
        SCOPED_TRACE(c.what);
        welcomes = 0;
        storeClearAtWelcome = false;
        backend.push().unsubscribed.clear();
        storeSession("501");
        LocalRepo::setSlugs({"com.velmora-physics"}, app::LocalRepoKeys::myCoursesSlugsList);
        platform::Navigator::setGlobal(&nav);
        (void)nav.replaceAll(new app::Home, u"Home"_qs);
        ASSERT_TRUE(waitUntil([] { return app::CloudSession::watch() != nullptr; }));
        auto* above = new QLabel(u"settings"_qs);
        (void)nav.push(above, u"Setting"_qs);
        if (!c.fromScreenAbove) platform::Navigator::setGlobal(nullptr);

        auto bloc = authBloc();
        bloc->add(app::LogoutUser{c.fromScreenAbove ? above : nullptr});
        ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<app::UserLoggedOut>(bloc->state()); }));
        spin(50ms);
        EXPECT_EQ(welcomes, 1);
        EXPECT_TRUE(storeClearAtWelcome);
        EXPECT_EQ(nav.routeNames(), QStringList{u"Welcome"_qs});
        EXPECT_EQ(app::CloudSession::watch(), nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return backend.push().unsubscribed.contains(u"com.velmora-physics"_qs) &&
                   backend.push().unsubscribed.contains(app::NotificationHelper::mainTopic());
        }));
        // The next logout starts from another state: the machine must leave UserLoggedOut.
        bloc->add(app::IsUserLoggedIn{});
        ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<app::UserLoggedIn>(bloc->state()); }));
    }
}

TEST(DownloadRefresh, ByProgressAndStatus) {
    struct Case {
        int status;
        int progress;
        DefaultHomeScreen::DownloadRefresh refresh;
    };
    const Case cases[] = {
        {DownloadMessage::complete, 14, DefaultHomeScreen::DownloadRefresh::reloadListsQuietly},
        {DownloadMessage::running, 14, DefaultHomeScreen::DownloadRefresh::reloadListsQuietly},
        {DownloadMessage::running, 15, DefaultHomeScreen::DownloadRefresh::updateProgress},
        {DownloadMessage::failed, 60, DefaultHomeScreen::DownloadRefresh::updateProgress},
        {DownloadMessage::complete, 100, DefaultHomeScreen::DownloadRefresh::loadListsAndProgress},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultHomeScreen::refreshFor({u"t"_qs, c.status, c.progress}), c.refresh)
            << c.status << "/" << c.progress;
}

// Reports from the downloader's worker mark their tasks at once; the lists refresh once per burst,
// as the last report asks.
TEST_F(HomeTest, DownloadReportsMarkTasksAndRefreshOncePerBurst) {
    auto home = std::make_unique<app::Home>();
    QSignalSpy refreshes(home->screen(), &DefaultHomeScreen::downloadRefresh);
    std::thread worker([] {
        DownloadPort::downloadCallback(u"t1"_qs, DownloadMessage::running, 30);
        DownloadPort::downloadCallback(u"t2"_qs, DownloadMessage::failed, 50);
        DownloadPort::downloadCallback(u"t3"_qs, DownloadMessage::complete, 100);
    });
    worker.join();
    ASSERT_TRUE(waitUntil([] { return LocalRepo::getDownloadStatus("t3").has_value(); }));
    EXPECT_EQ(LocalRepo::getDownloadStatus("t3"), true);
    EXPECT_EQ(LocalRepo::getDownloadStatus("t2"), false);
    EXPECT_FALSE(LocalRepo::getDownloadStatus("t1").has_value());
    EXPECT_EQ(LocalRepo::getDownloadedStatus(), std::vector<std::string>{"t3"});
    EXPECT_TRUE(refreshes.empty());
    spin(std::chrono::milliseconds(DefaultHomeScreen::kDownloadRefreshDelayMs + 300));
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes.at(0).at(0).value<DefaultHomeScreen::DownloadRefresh>(),
              DefaultHomeScreen::DownloadRefresh::loadListsAndProgress);
}

// The home hands the port to the program's downloader; a download that fails is dropped at the
// next list build, so the home says why as soon as it hears of it.
TEST_F(HomeTest, AFailedDownloadSaysWhy) {
    QTemporaryDir folder;
    platform::BackgroundDownloader downloader;
    struct Installed {
        Installed(platform::BackgroundDownloader* downloader, const QString& folder) {
            app::DownloadHelper::setDownloader(downloader);
            app::DownloadHelper::setLocalDirectory(folder);
        }
        ~Installed() {
            app::DownloadHelper::setDownloader(nullptr);
            app::DownloadHelper::setLocalDirectory(std::nullopt);
        }
    } installed(&downloader, folder.path());
    auto home = std::make_unique<app::Home>();
    (void)app::DownloadHelper::downloadPDF(u"Algebra"_qs, u"http://127.0.0.1:1/algebra.pdf"_qs);
    platform::SnackBarHost* bar = platform::SnackBarHost::of(home->screen());
    ASSERT_TRUE(waitUntil([&] { return bar->isShowing(); }));
    EXPECT_EQ(bar->currentMessage(),
              u"Could not download Algebra.pdf. The connection to the server failed. Check your connection "
              u"and try again."_qs);
}

// A download reports more often than the delay for as long as it runs: its progress still shows
// once per delay while it goes, and once more when it ends.
TEST_F(HomeTest, ALastingBurstOfReportsRefreshesOncePerDelay) {
    app::TimerSeam::setManual(true);
    auto home = std::make_unique<app::Home>();
    QSignalSpy refreshes(home->screen(), &DefaultHomeScreen::downloadRefresh);
    for (int report = 0; report < 8; ++report) {
        DownloadPort::downloadCallback(u"t1"_qs, DownloadMessage::running, 20 + report);
        spin(std::chrono::milliseconds(20));
        app::TimerSeam::advance(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(refreshes.size(), 2) << "at 1.5 s and 3 s into the burst";
    app::TimerSeam::advance(std::chrono::milliseconds(DefaultHomeScreen::kDownloadRefreshDelayMs));
    spin(std::chrono::milliseconds(20));
    ASSERT_EQ(refreshes.size(), 3);
    EXPECT_EQ(refreshes.at(2).at(0).value<DefaultHomeScreen::DownloadRefresh>(),
              DefaultHomeScreen::DownloadRefresh::updateProgress);
}

// A later home takes the port over; the earlier one, closed afterwards, leaves it to the later.
TEST_F(HomeTest, ThePortLivesAsLongAsTheHomeThatHoldsIt) {
    const QString port = QString::fromLatin1(DownloadPort::kPortName);
    auto first = std::make_unique<app::Home>();
    auto second = std::make_unique<app::Home>();
    QSignalSpy heardBySecond(second->screen(), &DefaultHomeScreen::downloadRefresh);
    first.reset();
    ASSERT_TRUE(DownloadPort::isRegistered(port));
    DownloadPort::downloadCallback(u"t9"_qs, DownloadMessage::running, 5);
    // The report is queued behind the second home's own start-up, and its refresh comes a delay
    // after it is handled.
    ASSERT_TRUE(waitUntil([&] { return !heardBySecond.empty(); }));
    EXPECT_EQ(heardBySecond.size(), 1);
    second.reset();
    EXPECT_FALSE(DownloadPort::isRegistered(port));
    EXPECT_FALSE(DownloadPort::send(port, {u"t9"_qs, DownloadMessage::complete, 100}));
}

}  // namespace
}  // namespace home_test

namespace desktop_walk_test {
using namespace app;
using namespace std::chrono_literals;
using testing_support::waitUntil;

namespace {

// The program as it starts, signed in, on a desktop-sized window against the sandbox.
class DesktopWalkTest : public signin_test::SignInTest {
public:
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
        operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
        StartupSteps steps = standardStartupSteps(operations);
        steps.splashDuration = 50ms;
        root = std::make_unique<Quilo>(operations, steps);
        root->resize(1280, 800);
        root->show();
        root->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == root.get(); }));
        ASSERT_TRUE(waitUntil([&] { return topIs<Home>(); }, 10s));
        testing_support::spin(400ms);
    }
    void TearDown() override {
        root.reset();
        SignInTest::TearDown();
    }
    template <typename Screen>
    bool topIs() const {
        return qobject_cast<Screen*>(root->navigator()->topRoute()) != nullptr;
    }
    QString topName() const { return root->navigator()->topRouteName(); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(int key) { QTest::keyClick(focused(), static_cast<Qt::Key>(key)); }
    // The focused widget's class and name, for a failure's message.
    static std::string focusedName() {
        const QWidget* w = focused();
        return w ? std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\""
                 : std::string("no widget");
    }
    // Tab until `reached` holds for the focused widget; false when it never does.
    static bool tabTo(const std::function<bool(QWidget*)>& reached, int most = 80) {
        for (int i = 0; i < most; ++i) {
            if (focused() && reached(focused())) return true;
            press(Qt::Key_Tab);
        }
        return focused() && reached(focused());
    }
    // Waits until the screen on top shows a `Widget` for which `wanted` holds.
    template <typename Widget>
    bool shows(const std::function<bool(QWidget*)>& wanted) const {
        return waitUntil(
            [&] {
                for (Widget* widget : root->navigator()->topRoute()->findChildren<Widget*>())
                    if (wanted(widget) && widget->isVisible()) return true;
                return false;
            },
            10s);
    }
    void shoot(const QString& name) {
        testing_support::spin(450ms);  // past the page's slide-in
        root->grab().save(QDir(testing_support::artefactDir(u"desktop"_qs)).filePath(name + u".png"_qs));
    }

    std::shared_ptr<NetworkHelper> operations;
    std::unique_ptr<Quilo> root;
};

// Home, a bought course from My Zone, its folder and a video in it, without the mouse.
TEST_F(DesktopWalkTest, TheKeyboardAloneGoesFromHomeThroughACourseToAVideoAndBack) {
    const auto myZoneTile = [](QWidget* w) {
        auto* tile = qobject_cast<TileCard*>(w);
        return tile && tile->tile().title == "My Zone";
    };
    // The tiles come with the configuration, which home asks for once it is up.
    ASSERT_TRUE(shows<TileCard>(myZoneTile)) << "home shows the My Zone tile";
    shoot(u"home_1280x800"_qs);
    ASSERT_TRUE(tabTo(myZoneTile)) << "Tab reaches the My Zone tile; the focus is on " << focusedName();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topIs<MyZone>(); }, 10s)) << topName().toStdString();

    // The bought course's card in its first tab, opened from its button.
    const auto courseButton = [](QWidget* w) {
        auto* card = w ? qobject_cast<MyCourseCard*>(w->parentWidget()) : nullptr;
        auto* name = card ? card->findChild<QLabel*>(u"courseName"_qs) : nullptr;
        return qobject_cast<QPushButton*>(w) && name && name->text() == u"PO Prelims 2027"_qs;
    };
    ASSERT_TRUE(shows<QPushButton>(courseButton)) << "My Zone lists the bought course";
    ASSERT_TRUE(tabTo(courseButton)) << "Tab reaches the course's button";
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !topIs<MyZone>(); }, 10s));
    const QString coursePage = topName();
    ASSERT_TRUE(
        waitUntil([&] { return root->navigator()->topRoute()->findChild<ButtonTabBar*>() != nullptr; }, 10s))
        << coursePage.toStdString() << " shows the course's tabs";
    shoot(u"course_page_1280x800"_qs);

    // Its content tab, chosen from the tab bar: Tab reaches the pills, Right goes along them.
    auto* page = qobject_cast<FolderLevelCoursesDetailScreen*>(root->navigator()->topRoute());
    ASSERT_NE(page, nullptr) << coursePage.toStdString();
    const auto content = std::find_if(page->tabs().begin(), page->tabs().end(), [](const CourseTab& tab) {
        return tab.kind == CourseTabKind::content;
    });
    ASSERT_NE(content, page->tabs().end()) << "the bought course has a content tab";
    const QString contentTitle = QString::fromStdString(content->title);
    auto* tabs = page->findChild<ButtonTabBar*>();
    ASSERT_TRUE(tabTo([&](QWidget* w) { return tabs->isAncestorOf(w); })) << "Tab reaches the course's tabs";
    EXPECT_TRUE(qobject_cast<QPushButton*>(focused())) << "the first stop in the tab bar is a tab";
    const auto onContentPill = [&] {
        auto* pill = qobject_cast<QPushButton*>(focused());
        return pill && tabs->isAncestorOf(pill) && pill->text().replace(u"&&"_qs, u"&"_qs) == contentTitle;
    };
    for (std::size_t i = 0; i < page->tabs().size() && !onContentPill(); ++i) press(Qt::Key_Right);
    ASSERT_TRUE(onContentPill()) << "Right reaches the " << contentTitle.toStdString() << " tab";
    press(Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return root->navigator()->topRoute()->findChild<ContentTile*>() != nullptr; }, 10s))
        << "the content tab lists the course's content";

    // The course's folder lists its rows in the tab; Down goes from the first row to the video,
    // and Return hands that video to the video opener. (The opener asks a verification page of the
    // browser engine first, which this program does not carry: a stand-in takes the video here.)
    const auto row = [](QWidget* w, const QString& title) {
        auto* tile = qobject_cast<ContentTile*>(w);
        return tile && tile->shownTexts().contains(title);
    };
    ASSERT_TRUE(tabTo([&](QWidget* w) { return row(w, u"Quantitative Aptitude"_qs); }))
        << "Tab reaches the content rows";
    shoot(u"course_content_1280x800"_qs);
    press(Qt::Key_Down);
    ASSERT_TRUE(row(focused(), u"Orientation lecture"_qs)) << "Down goes to the next row";
    const testing_support::ScreenStandIn<app::RecordedVideoClickRoute> videoOpener;
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topIs<PlaceholderScreen>(); }, 10s)) << topName().toStdString();
    const auto* opened = qobject_cast<PlaceholderScreen*>(root->navigator()->topRoute());
    ASSERT_TRUE(opened->route<app::RecordedVideoClickRoute>());
    const auto title = opened->route<app::RecordedVideoClickRoute>()->item.title;
    EXPECT_TRUE(title && *title == "Orientation lecture") << "the row hands over its own video";

    // Escape, once the page has slid in, goes back the way it came.
    testing_support::spin(450ms);
    QTest::keyClick(focused() ? focused() : root.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topIs<FolderLevelCoursesDetailScreen>(); }, 5s));
}

// Tab reads home as a student does: the app bar's buttons, the page's banner and every tile,
// then the bottom bar, and round again; each stop shows the focus ring.
TEST_F(DesktopWalkTest, TabGoesFromTheAppBarThroughEveryTileToTheBottomBar) {
    auto* home = qobject_cast<Home*>(root->navigator()->topRoute());
    ASSERT_NE(home, nullptr);
    DefaultHomeScreen* screen = home->screen();
    // Once every section has loaded: the tiles come with the configuration, after the bar.
    ASSERT_TRUE(waitUntil([&] { return platform::DetachedTasks::running() == 0; }, 10s));
    QList<TileCard*> tiles;
    ASSERT_TRUE(waitUntil([&] {
        tiles = screen->currentBody()->findChildren<TileCard*>();
        return !tiles.isEmpty();
    }));
    QWidget* appBar = screen->drawerButton()->parentWidget();
    const auto part = [&](QWidget* w) {
        if (appBar->isAncestorOf(w)) return 0;
        if (screen->currentBody()->isAncestorOf(w)) return 1;
        if (screen->bottomNavigationBar()->isAncestorOf(w)) return 2;
        return -1;
    };
    screen->drawerButton()->setFocus(Qt::TabFocusReason);
    std::vector<int> parts;
    QSet<QWidget*> reached;
    for (int i = 0; i < 80; ++i) {
        QWidget* stop = focused();
        ASSERT_NE(stop, nullptr);
        if (i > 0 && stop == screen->drawerButton()) break;
        parts.push_back(part(stop));
        reached.insert(stop);
        QWidget* ring = platform::KeyboardNavigation::focusMark(home);
        testing_support::spin(10ms);  // the ring follows the focus on the next turn
        EXPECT_TRUE(ring && ring->isVisible()) << "no focus ring on " << focusedName();
        press(Qt::Key_Tab);
    }
    ASSERT_EQ(focused(), screen->drawerButton()) << "Tab comes round to the app bar";
    EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()))
        << "the parts in Tab order (0 app bar, 1 page, 2 bottom bar): " << testing::PrintToString(parts);
    EXPECT_EQ(std::count(parts.begin(), parts.end(), -1), 0);
    for (TileCard* tile : tiles)
        EXPECT_TRUE(reached.contains(tile)) << "Tab never reaches the tile " << tile->tile().title;
    // Shift+Tab goes back the same way: from the app bar's first button to the bottom bar's last.
    press(Qt::Key_Backtab);
    EXPECT_EQ(part(focused()), 2) << focusedName();
}

// The home page moves three lines a notch, however long it is.
TEST_F(DesktopWalkTest, TheWheelScrollsTheHomePageByLines) {
    auto* page = root->navigator()->topRoute()->findChild<QScrollArea*>(u"DashboardScroll"_qs);
    ASSERT_NE(page, nullptr);
    // Once home's sections have loaded and been laid out, the page is taller than the window.
    ASSERT_TRUE(waitUntil(
        [&] { return platform::DetachedTasks::running() == 0 && page->verticalScrollBar()->maximum() > 0; },
        10s));
    // Over whatever lies in the middle of the page, as the pointer would be.
    QWidget* under = page->viewport()->childAt(page->viewport()->rect().center());
    testing_support::wheelDown(under ? under : page->viewport(), 2);
    EXPECT_EQ(page->verticalScrollBar()->value(),
              std::min(page->verticalScrollBar()->maximum(), 2 * platform::WheelScrolling::notchPixels()));
}

}  // namespace
}  // namespace desktop_walk_test

namespace desktop_pictures_test {
using namespace app;
using namespace std::chrono_literals;
using testing_support::waitUntil;

namespace {

// Home, My Zone and a course page on desktop-sized windows, signed in, against the sandbox's
// data, saved to build/artefacts/desktop/.
class DesktopPicturesTest : public signin_test::SignInTest {
public:
    void SetUp() override {
        SignInTest::SetUp();
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        LocalRepo::setUserData(SignInData::fromJson(user("42", "Asha")));
    }
    void shoot(QWidget& root, const QString& name) {
        testing_support::spin(600ms);  // past the page's slide-in and the pictures' loads
        const QString path = QDir(testing_support::artefactDir(u"desktop"_qs)).filePath(name + u".png"_qs);
        EXPECT_TRUE(root.grab().save(path)) << path.toStdString();
    }
};

TEST_F(DesktopPicturesTest, HomeMyZoneAndACoursePageAtDesktopSizes) {
    const std::pair<const char*, QSize> sizes[] = {{"1280x800", {1280, 800}}, {"1920x1080", {1920, 1080}}};
    for (const auto& [sizeName, size] : sizes) {
        SCOPED_TRACE(sizeName);
        const QString suffix = u"_"_qs + QString::fromLatin1(sizeName);
        auto operations = std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {});
        StartupSteps steps = standardStartupSteps(operations);
        steps.splashDuration = 50ms;
        Quilo root(operations, steps);
        root.resize(size);
        root.show();
        platform::Navigator* nav = root.navigator();
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<Home*>(nav->topRoute()) != nullptr; }, 10s));
        shoot(root, u"home"_qs + suffix);

        navigate(nav->topRoute(), MyZoneRoute{.title = u"My Zone"_qs});
        ASSERT_TRUE(waitUntil([&] { return nav->topRouteName() == u"MyZone"_qs; }, 10s));
        shoot(root, u"my_zone"_qs + suffix);
        nav->pop();

        const AllCourseData course = AllCourseData::fromJson(signin_test::Json{
            {"id", "31"}, {"type", "COURSE"}, {"course_name", "PO Prelims 2027"}, {"is_paid", "1"}});
        navigate(nav->topRoute(), OpenCourseRoute{course});
        ASSERT_TRUE(waitUntil(
            [&] {
                auto* page = qobject_cast<FolderLevelCoursesDetailScreen*>(nav->topRoute());
                return page && !page->tabs().empty();
            },
            10s));
        auto* page = qobject_cast<FolderLevelCoursesDetailScreen*>(nav->topRoute());
        shoot(root, u"course_page"_qs + suffix);
        if (page->tabs().size() > 1) {
            page->selectTab(1);
            shoot(root, u"course_content"_qs + suffix);
        }
    }
}

}  // namespace
}  // namespace desktop_pictures_test
