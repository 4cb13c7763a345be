#include <gtest/gtest.h>

#include <QUrlQuery>

#include "app/api/security.h"
#include "app/flavors/app_settings.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/live_views/meeting_rooms.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/my_web_view.h"
#include "platform/device/wake_lock.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/live_views/fake_screen_saver.h"
#include "tests/app/support/home_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace meeting_rooms_test {

using namespace std::chrono_literals;
using live_views_test::FakeScreenSaver;
using testing_support::waitUntil;

// The wake lock against the fake screen-saver service on its private bus.
class WakeLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure during setup keeps the test body from running, so no test goes on
        // without a bus.
        ASSERT_TRUE(saver.started()) << "no dbus-daemon to run the bus";
        platform::WakeLock::setBus(saver.client());
    }
    // The bus override is static and would otherwise still point at this fixture's private bus
    // after the fixture is gone.
    void TearDown() override { platform::WakeLock::setBus(std::nullopt); }

    FakeScreenSaver saver;
};

TEST_F(WakeLockTest, HoldsOneInhibitUntilLetGoOrDestroyed) {
    auto lock = std::make_unique<platform::WakeLock>();
    lock->enable();
    // Called again before the first answer has come, so the lock must remember a request under way
    // and not just a lock already held.
    lock->enable();
    ASSERT_TRUE(waitUntil([&] { return lock->held(); }, 10s));
    // inhibits() is the number held at present, while inhibitCalls() is the total of requests made
    // and does not go down.
    EXPECT_EQ(saver.inhibits(), 1);
    EXPECT_EQ(saver.inhibitCalls(), 1) << "a second enable asks nothing";
    lock->disable();
    EXPECT_FALSE(lock->held());
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 0; }, 10s));

    // Let go before the desktop's answer came: the late grant is given back.
    lock->enable();
    lock->disable();
    ASSERT_TRUE(waitUntil([&] { return saver.inhibitCalls() == 2; }, 10s));
    // Time for the late grant to arrive and be handed back. Checking at once could pass before the
    // grant had even come.
    testing_support::spin(100ms);
    EXPECT_FALSE(lock->held());
    EXPECT_EQ(saver.inhibits(), 0);

    // Two holders keep the display awake until both let go; one destroyed while held lets go.
    auto other = std::make_unique<platform::WakeLock>();
    lock->enable();
    other->enable();
    ASSERT_TRUE(waitUntil([&] { return lock->held() && other->held(); }, 10s));
    EXPECT_EQ(saver.inhibits(), 2);
    other.reset();
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));
    EXPECT_TRUE(lock->held());

    // Destroyed before its answer came: the grant is given back when it comes.
    auto hasty = std::make_unique<platform::WakeLock>();
    hasty->enable();
    hasty.reset();
    // The fifth request: one from the first part, one from the early release, two from the pair of
    // holders and this one.
    ASSERT_TRUE(waitUntil([&] { return saver.inhibitCalls() == 5; }, 10s));
    // It returns to 1 and not to 0, because the first lock is still held.
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));
}

TEST(WakeLock, WithoutTheServiceReportsAndHoldsNothing) {
    // The bus runs here without the screen-saver service on it, so the request meets a working
    // connection and still has no one to answer it.
    FakeScreenSaver bare(false);
    ASSERT_TRUE(bare.started());
    platform::WakeLock::setBus(bare.client());
    platform::WakeLock lock;
    QStringList failures;
    QObject::connect(&lock, &platform::WakeLock::failed, [&](const QString& error) { failures << error; });
    lock.enable();
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }, 10s));
    EXPECT_FALSE(lock.held());
    // Letting go after a failed request must be allowed, as nothing was ever held.
    lock.disable();
    platform::WakeLock::setBus(std::nullopt);
}

// Rooms on the app's navigator, with the web page stood in (the browser engine has its own tests).
class MeetingRoomsTest : public home_test::HomeTest {
protected:
    // The base setup comes first because nav belongs to it. A plain "Course" page is then the
    // bottom of the stack, so a depth of 1 means that no room is open.
    void SetUp() override {
        HomeTest::SetUp();
        ASSERT_TRUE(saver.started());
        platform::WakeLock::setBus(saver.client());
        (void)nav.replaceAll(new QWidget, u"Course"_qs);
        // Collects each snack-bar text so that tests can check both the sentence and how many
        // times it was shown.
        QObject::connect(platform::SnackBarHost::of(&nav), &platform::SnackBarHost::messageShown,
                         [this](const QString& text) { messages << text; });
    }
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"Course"_qs);
        // The rooms have just been taken off the navigator; this lets their deferred clean-up run
        // while the opener and the bus are still in place.
        testing_support::spin(20ms);
        UrlLauncher::setOpener(nullptr);
        platform::WakeLock::setBus(std::nullopt);
        HomeTest::TearDown();
    }
    // The navigator holds the screen after the push, so the returned pointer must not be deleted
    // by the test and is valid only while the screen is open.
    ZoomWebViewScreen* openMeeting(const QString& number, const QString& password) {
        auto* screen = new ZoomWebViewScreen(number, password);
        (void)nav.push(screen, u"ZoomWebViewScreen"_qs);
        return screen;
    }

    FakeScreenSaver saver;
    // As long as this member lives, a request for the web view gives a placeholder that carries
    // the route, which lets the tests read the address and the flags it was given.
    testing_support::ScreenStandIn<MyWebViewRoute> webPage;
    QStringList messages;
};

TEST_F(MeetingRoomsTest, TheMeetingPageCarriesTheTrimmedEncodedNameAndKeepsTheDisplayAwakeUntilBack) {
    SignInData user = cloud_test::CloudTestBackend::session("501");
    // The outer spaces must be trimmed, and the "&" must be encoded, or the query would end the
    // name there and start another item.
    user.name = "  Asha & Ravi+1 ";
    // Stored before the screen opens, because the screen reads the name from here on its own
    // shortly after being built.
    LocalRepo::setUserData(user);
    ZoomWebViewScreen* screen = openMeeting(u"8812 3"_qs, u"p&w=d"_qs);
    EXPECT_TRUE(screen->zoomUrl().isEmpty()) << "the spinner shows until the name is read";
    ASSERT_TRUE(waitUntil([&] { return screen->page() != nullptr; }, 10s));
    const QUrlQuery query(screen->zoomUrl());
    EXPECT_EQ(query.queryItemValue(u"userName"_qs, QUrl::FullyDecoded), u"Asha & Ravi+1"_qs);
    EXPECT_EQ(query.queryItemValue(u"meetingNumber"_qs, QUrl::FullyDecoded), u"8812 3"_qs);
    // Unencoded, this password would split at "&" into two query items, and just "p" would be left
    // of it.
    EXPECT_EQ(query.queryItemValue(u"password"_qs, QUrl::FullyDecoded), u"p&w=d"_qs);
    EXPECT_TRUE(screen->zoomUrl().toString().startsWith(AppSettings::current().meetingPageBase));
    auto* page = qobject_cast<PlaceholderScreen*>(screen->page());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->route<MyWebViewRoute>(), nullptr);
    // The page gets the fully encoded form as text; a decoded form would bring the bare "&" back
    // and change the query.
    EXPECT_EQ(page->route<MyWebViewRoute>()->url, screen->zoomUrl().toString(QUrl::FullyEncoded));
    EXPECT_FALSE(page->route<MyWebViewRoute>()->roomMessages) << "only the webinar room talks to the app";
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));

    // Leaving by back is one way to release the display; the next test takes the other, where the
    // whole stack is replaced.
    EXPECT_TRUE(nav.maybePop());
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 0; }, 10s)) << "back lets the display sleep";
    EXPECT_EQ(nav.topRouteName(), u"Course"_qs);
}

TEST_F(MeetingRoomsTest, ClosingTheMeetingPageAnyOtherWayLetsTheDisplaySleep) {
    openMeeting(u"1"_qs, u"2"_qs);
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));
    (void)nav.replaceAll(new QWidget, u"Home"_qs);
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 0; }, 10s));
}

TEST_F(MeetingRoomsTest, TheMeetingAppOpensWithItsJoinLinkElseTheInAppPage) {
    // Builds a value in the form the meeting route expects: the enciphered text, a colon, then the
    // signing IV in base64.
    const auto enciphered = [](const QString& text) {
        return Security::encrypt(text) + u':' +
               QString::fromLatin1(Security::settingsKeys().signingIv.toBase64());
    };
    const QString number = enciphered(u"99 1&2"_qs);
    const QString password = enciphered(u"s3+c/r"_qs);
    std::vector<QUrl> launched;
    bool handlerThere = true;
    // handlerThere is captured by reference, so changing it later makes the same opener report
    // that no app took the link.
    UrlLauncher::setOpener([&](const QUrl& url) {
        launched.push_back(url);
        return handlerThere;
    });

    navigate(nav.topRoute(), ZoomMeetingRoute{.meetingId = number, .password = password});
    // The opener has been called by the time navigate returns, so no wait is needed before the
    // link is read.
    ASSERT_EQ(launched.size(), 1u);
    const QUrl join = launched.front();
    EXPECT_EQ(join.scheme(), QUrl(AppSettings::current().meetingAppJoinLink).scheme());
    EXPECT_EQ(QUrlQuery(join).queryItemValue(u"confno"_qs, QUrl::FullyDecoded), u"99 1&2"_qs);
    EXPECT_EQ(QUrlQuery(join).queryItemValue(u"pwd"_qs, QUrl::FullyDecoded), u"s3+c/r"_qs);
    // Gives an in-app page that was opened by mistake time to appear before the depth is checked.
    testing_support::spin(20ms);
    EXPECT_EQ(nav.depth(), 1) << "the meeting app took it";

    handlerThere = false;
    navigate(nav.topRoute(), ZoomMeetingRoute{.meetingId = number, .password = password});
    // With no app to take the link, the same route ends on the in-app page, and the meeting number
    // must arrive there deciphered as well.
    ASSERT_TRUE(waitUntil([&] { return nav.topRouteName() == u"ZoomWebViewScreen"_qs; }, 10s));
    auto* screen = qobject_cast<ZoomWebViewScreen*>(nav.topRoute());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !screen->zoomUrl().isEmpty(); }, 10s));
    EXPECT_EQ(QUrlQuery(screen->zoomUrl()).queryItemValue(u"meetingNumber"_qs, QUrl::FullyDecoded),
              u"99 1&2"_qs);

    // Only the configured meeting host passes in that scheme.
    QUrl elsewhere = join;
    // The scheme and the query stay those of the accepted link, so the host alone decides the
    // result.
    elsewhere.setHost(u"other.example"_qs);
    EXPECT_FALSE(UrlLauncher::isLaunchable(elsewhere));
    EXPECT_TRUE(UrlLauncher::isLaunchable(join));

    // Details that cannot be deciphered open nothing and say so.
    launched.clear();
    const int depth = nav.depth();
    // Only the number is unreadable and the password is still good, so one bad field is enough to
    // stop the opening. The depth shows that the in-app page is not tried either.
    navigate(nav.topRoute(), ZoomMeetingRoute{.meetingId = u"not-enciphered"_qs, .password = password});
    ASSERT_TRUE(waitUntil([&] { return messages.contains(u"The meeting could not be opened."_qs); }, 10s));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(nav.depth(), depth);
}

// The rooms' hosts of the settings may use the camera and the microphone (after asking), beside
// the institute's own hosts.
TEST(MeetingRooms, TheRoomHostsOfTheSettingsArePermitted) {
    const QStringList hosts = MyWebView::permittedHosts();
    for (const QString& base :
         {AppSettings::current().webinarPlayerBase, AppSettings::current().meetingPageBase}) {
        // The list lookup is case-sensitive, so the host is compared in lower case.
        const QString host = QUrl(base).host().toLower();
        // A base address that does not parse gives an empty host, which would make the lookup
        // below meaningless.
        ASSERT_FALSE(host.isEmpty()) << base.toStdString();
        EXPECT_TRUE(hosts.contains(host)) << host.toStdString();
    }
    // An unrelated host must stay out, otherwise a list that permits everything would pass as
    // well.
    EXPECT_FALSE(hosts.contains(u"elsewhere.example"_qs));
}

TEST(Webinar, EachRoomMessageHasItsSentence) {
    // The last two rows show the fallback: an empty type, and a known type in different case, both
    // give the general sentence, as types are matched exactly.
    const struct {
        const char* type;
        const char* text;
    } cases[] = {
        {"webinar-user-left", "You have left the webinar."},
        {"webinar-user-kicked", "You have been removed from the webinar."},
        {"webinar-tab-duplicate", "This webinar is already open in another tab."},
        {"webinar-ended", "The live session has ended."},
        {"", "The live session has ended."},
        {"Webinar-User-Left", "The live session has ended."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Webinar::messageFor(QString::fromUtf8(c.type)), QString::fromUtf8(c.text));
}

TEST_F(MeetingRoomsTest, TheRoomsFirstMessageClosesItOnceWithItsSentence) {
    auto* room = new Webinar(u"https://webinar.velmoraclasses.example/room?id=4"_qs);
    (void)nav.push(room, u"Webinar"_qs);
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 1; }, 10s));
    EXPECT_TRUE(room->coverShown());
    auto* page = qobject_cast<PlaceholderScreen*>(room->page());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->route<MyWebViewRoute>(), nullptr);
    EXPECT_TRUE(page->route<MyWebViewRoute>()->roomMessages) << "the page forwards the room's messages";
    // Becomes null by itself once the room is deleted, so the test can tell whether the room still
    // exists before it sends the second message.
    QPointer<Webinar> alive(room);
    room->webinarMessage(QVariantMap{{u"type"_qs, u"webinar-user-kicked"_qs}});
    // The first message may already have destroyed the room. If it has not, this second one must
    // neither replace the sentence nor close another page.
    if (alive) room->webinarMessage(QVariantMap{{u"type"_qs, u"webinar-user-left"_qs}});
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty() && !alive; }, 10s));
    testing_support::spin(50ms);
    // Comparing the whole list proves that the first sentence was shown once and that the later
    // message added nothing.
    EXPECT_EQ(messages, QStringList{u"You have been removed from the webinar."_qs});
    EXPECT_EQ(nav.topRouteName(), u"Course"_qs);
    EXPECT_EQ(nav.depth(), 1) << "one close";
    ASSERT_TRUE(waitUntil([&] { return saver.inhibits() == 0; }, 10s));

    // Data that is not a map reads as a message without a type.
    auto* other = new Webinar(u"https://webinar.velmoraclasses.example/room?id=5"_qs);
    (void)nav.push(other, u"Webinar"_qs);
    // A bare text is sent, although it spells a known type; it must not be taken for one, so the
    // general sentence follows. The message count reaches 2 because the first room's sentence is
    // still in the list.
    other->webinarMessage(QVariant(u"webinar-user-left"_qs));
    ASSERT_TRUE(waitUntil([&] { return messages.size() == 2; }, 10s));
    EXPECT_EQ(messages.back(), u"The live session has ended."_qs);
}

}  // namespace meeting_rooms_test
}  // namespace app
