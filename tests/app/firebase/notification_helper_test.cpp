/*
 * Follows notifications from topic subscription to the screen a tap opens. The fixture's backend
 * records each attempt to subscribe or unsubscribe and can refuse chosen topics, while LocalRepo
 * holds the topics from the last sync, against which the next list is compared. A tapped
 * notification is first turned into a destination, and openNotification then puts the matching
 * screen on the navigator; both steps depend on whether user data is stored. Storage, the flavor
 * record and the screen registry outlive a single call, so tests clear or restore what they
 * change.
 */
#include "app/firebase/notification_helper.h"
#include "app/screens/firebase/notification_screens.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/firebase/cloud_session.h"
#include "app/screens/firebase/notification_testing_screen.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/opening.h"
#include "app/screens/placeholder_screen.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/input_field.h"
#include "app/ui/label_with_input.h"
#include "app/ui/primary_button.h"
#include "tests/app/support/cloud_test_backend.h"
#include "tests/app/support/screen_stand_in.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"
#include "app/screens/routes/store_routes.h"

using app::LocalRepo;
using app::NotificationDestination;
using app::NotificationHelper;
using app::NotificationScreens;
using app::PushNotification;
using cloud_test::CloudTestBackend;
using testing_support::await;
using testing_support::waitUntil;
using Json = nlohmann::ordered_json;
using Screen = NotificationDestination::Screen;

namespace {

// Keeps a missing list (nullopt) apart from an empty one, because a sync that had nothing to do
// leaves no list, whereas one that dropped every topic stores an empty list.
std::optional<QStringList> stored(const char* key) {
    auto list = LocalRepo::getSlugs(key);
    if (!list) return std::nullopt;
    QStringList topics;
    for (const auto& topic : *list) topics.append(QString::fromStdString(topic));
    return topics;
}

// Seeds a list as though an earlier sync had left it.
void store(const char* key, const QStringList& topics) {
    std::vector<std::string> list;
    for (const QString& topic : topics) list.push_back(topic.toStdString());
    LocalRepo::setSlugs(list, key);
}

// Read from the flavor on each call, so the expected topics follow whatever package name the build
// has.
QString pkg() { return app::FlavorConfig::instance().packageName; }

class NotificationHelperTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test gets its own backend.
    CloudTestBackend backend;
};

// Stored list (absent: none), new list, topics the push layer refuses, and what follows.
struct SyncCase {
    const char* what;
    std::optional<QStringList> before;
    QStringList topics;
    // Applies to both directions: a topic listed here fails whether it is being subscribed or
    // unsubscribed.
    std::set<QString> refused;
    // These two lists hold the attempts in order, refused ones included, so they can name topics
    // that the final stored list lacks.
    QStringList subscribed;
    QStringList unsubscribed;
    std::optional<QStringList> after;
};

TEST_F(NotificationHelperTest, SyncSubscribesTheNewUnsubscribesTheGoneAndStoresWhatHolds) {
    // Stored topics should mirror what the push layer really holds. With {a} stored, {b, c, b}
    // wanted and c refused, b and c are each tried once, a is dropped, and {b, b} is stored. With
    // {a, b} stored, {c} wanted and a refused, c is added, b goes, and a is appended because it is
    // still subscribed, giving {c, a}.
    const SyncCase cases[] = {
        {"one in, one out", QStringList{"a", "b"}, {"b", "c"}, {}, {"c"}, {"a"}, QStringList{"b", "c"}},
        {"same set with a duplicate: nothing to do",
         QStringList{"a"},
         {"a", "a"},
         {},
         {},
         {},
         QStringList{"a"}},
        {"nothing stored, nothing new", std::nullopt, {}, {}, {}, {}, std::nullopt},
        {"first sync keeps duplicates and order",
         std::nullopt,
         {"y", "x", "y"},
         {},
         {"y", "x"},
         {},
         QStringList{"y", "x", "y"}},
        {"everything leaves", QStringList{"a", "b"}, {}, {}, {}, {"a", "b"}, QStringList{}},
        {"a refused subscription is not stored",
         QStringList{"a"},
         {"b", "c", "b"},
         {"c"},
         {"b", "c"},
         {"a"},
         QStringList{"b", "b"}},
        {"a failed unsubscription stays stored",
         QStringList{"a", "b"},
         {"c"},
         {"a"},
         {"c"},
         {"a", "b"},
         QStringList{"c", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's list, so that a row with no earlier list really starts with
        // none.
        LocalRepo::remove(app::LocalRepoKeys::allCoursesSlugsList);
        if (c.before) store(app::LocalRepoKeys::allCoursesSlugsList, *c.before);
        backend.push().subscribed.clear();
        backend.push().unsubscribed.clear();
        // Assigned rather than added to, so refusals do not build up from row to row.
        backend.push().refused = c.refused;

        await(NotificationHelper::syncTopicSubscriptions(c.topics, app::LocalRepoKeys::allCoursesSlugsList));
        EXPECT_EQ(backend.push().subscribed, c.subscribed);
        EXPECT_EQ(backend.push().unsubscribed, c.unsubscribed);
        EXPECT_EQ(stored(app::LocalRepoKeys::allCoursesSlugsList), c.after);
    }
}

// The first sync stores a alone because b was refused. The second therefore finds only b missing,
// which makes the recorded attempts a, b, b.
TEST_F(NotificationHelperTest, ARefusedTopicIsTriedAgainAtTheNextSync) {
    backend.push().refused = {"b"};
    await(NotificationHelper::syncTopicSubscriptions({"a", "b"}, app::LocalRepoKeys::myTestsSlugsList));
    backend.push().refused.clear();
    await(NotificationHelper::syncTopicSubscriptions({"a", "b"}, app::LocalRepoKeys::myTestsSlugsList));
    EXPECT_EQ(backend.push().subscribed, (QStringList{"a", "b", "b"}));
    EXPECT_EQ(stored(app::LocalRepoKeys::myTestsSlugsList), (QStringList{"a", "b"}));
}

TEST_F(NotificationHelperTest, ListItemsGiveBoughtOrUnboughtTopicsAndNoneWithoutASlug) {
    // The paid flag counts as text "1" or number 1; "0" or a missing flag gives the "-np-" form. A
    // numeric slug such as 17 is turned into text, while a missing, null or blank slug yields no
    // topic.
    const std::vector<Json> courses = {
        {{"course_slug", "maths"}, {"is_paid", "1"}},
        {{"course_slug", "physics"}, {"is_paid", "0"}},
        {{"course_slug", "chemistry"}},
        {{"course_slug", 17}, {"is_paid", 1}},
        {{"is_paid", "1"}},
        {{"course_slug", nullptr}},
        {{"course_slug", "  "}},
    };
    EXPECT_EQ(NotificationHelper::topicsForItems(courses, "course_slug"),
              (QStringList{pkg() + "-maths", pkg() + "-np-physics", pkg() + "-np-chemistry", pkg() + "-17"}));
    // The third argument treats the whole list as bought, so physics and chemistry lose the "-np-"
    // part. Items without a slug are still left out.
    EXPECT_EQ(NotificationHelper::topicsForItems(courses, "course_slug", true),
              (QStringList{pkg() + "-maths", pkg() + "-physics", pkg() + "-chemistry", pkg() + "-17"}));
    // Without a second argument the slug counts as bought. A missing slug gives no topic rather
    // than a bare prefix.
    EXPECT_EQ(NotificationHelper::composeTopicfromSlug(u"s"_qs), pkg() + "-s");
    EXPECT_EQ(NotificationHelper::composeTopicfromSlug(std::nullopt, false), std::nullopt);
}

TEST_F(NotificationHelperTest, GroupChatRoomsLeaveOutGeneralAndRoomsWithoutAnId) {
    // The first value is the room id and the second its name. The first room is dropped for its
    // name although it has an id, the third for its missing id. The remaining id "Batch A" is
    // lower-cased and hyphenated to "batch-a" after the course slug.
    const std::vector<app::GroupChatRoomModel> rooms = {
        {"g-1", "General", false, 1},
        {"Batch A", "Doubts", std::nullopt, std::nullopt},
        {std::nullopt, "Notes", std::nullopt, std::nullopt},
    };
    await(NotificationHelper::syncGroupChatRoomSubscriptions(rooms, u"maths"_qs));
    const QStringList expected{pkg() + "-maths-batch-a"};
    EXPECT_EQ(backend.push().subscribed, expected);
    // The list is kept under a key ending in the course slug, so syncing one course's rooms does
    // not unsubscribe those of another.
    EXPECT_EQ(stored("GROUP_CHAT_TOPICS_maths"), expected);
}

TEST_F(NotificationHelperTest, MainTopicIsLeftOutInGuestAndTestMode) {
    auto& flavor = app::FlavorConfig::instance();
    // Either mode alone is enough to suppress the subscription.
    const struct {
        bool guest, test;
        bool subscribes;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        backend.push().subscribed.clear();
        flavor.guestMode = c.guest;
        flavor.testMode = c.test;
        await(NotificationHelper::subscribeToMainTopic());
        EXPECT_EQ(backend.push().subscribed, c.subscribes ? QStringList{pkg() + "-all"} : QStringList{})
            << c.guest << c.test;
    }
    // The flavor record is shared by the whole program, so both modes are switched off again. The
    // checks above are non-fatal, which lets a failing row still reach this line.
    flavor.guestMode = flavor.testMode = false;
}

// The topic b is in two lists but is expected once, and the main topic comes last although no list
// holds it.
TEST_F(NotificationHelperTest, SessionEndUnsubscribesEveryStoredTopicAndTheMainTopic) {
    store(app::LocalRepoKeys::allCoursesSlugsList, {"a", "b"});
    store(app::LocalRepoKeys::myCoursesSlugsList, {"b", "c"});
    store("GROUP_CHAT_TOPICS_maths", {"room"});
    app::CloudSession::endSession();
    // Runs straight after endSession(), while the unsubscriptions may still be pending, so they
    // must not depend on the stored lists any more.
    LocalRepo::clearData(true);  // what logout does next; the topics were taken before
    const QStringList expected{"a", "b", "c", "room", pkg() + "-all"};
    // Waiting for at least the expected number lets the exact comparison below report surplus
    // entries instead of timing out here.
    ASSERT_TRUE(waitUntil([&] { return backend.push().unsubscribed.size() >= expected.size(); }));
    QStringList got = backend.push().unsubscribed;
    EXPECT_EQ(got, expected);
}

// Builds the notification through fromMap, the way a received payload is read, after adding the
// type's code to the given members.
PushNotification notification(app::NotificationType type, Json members = Json::object()) {
    members["itemtype"] = app::notificationTypeCode(type);
    return PushNotification::fromMap(members);
}

TEST_F(NotificationHelperTest, TappedNotificationsOpenTheirScreens) {
    using T = app::NotificationType;
    // A session has to be stored first, or every notification would lead to the opening screen as
    // in the second loop.
    LocalRepo::setUserData(CloudTestBackend::session());
    struct Case {
        const char* what;
        PushNotification n;
        std::optional<NotificationDestination> expected;
    };
    // nullopt means that a tap leads nowhere: the type has no screen here, or a needed id or URL
    // is missing. An id of "0" counts as missing, as do an empty URL and an empty room id, whereas
    // a video without a title still opens.
    const Case cases[] = {
        {"course", notification(T::course, {{"itemId", "12"}}),
         NotificationDestination{.screen = Screen::courseDetails, .itemId = "12"}},
        {"course id 0", notification(T::course, {{"itemId", "0"}}), std::nullopt},
        {"course without id", notification(T::course), std::nullopt},
        {"test series", notification(T::testSeries, {{"itemId", "5"}}),
         NotificationDestination{.screen = Screen::testSeriesById, .itemId = "5"}},
        {"video", notification(T::youtubePlayer, {{"url", "https://v/1"}, {"notification_title", "Intro"}}),
         NotificationDestination{.screen = Screen::playerOneYoutube, .url = "https://v/1", .title = "Intro"}},
        {"video without a title still opens", notification(T::youtubePlayer, {{"url", "https://v/1"}}),
         NotificationDestination{.screen = Screen::playerOneYoutube, .url = "https://v/1"}},
        {"web page", notification(T::webview, {{"url", "https://w"}}),
         NotificationDestination{.screen = Screen::myWebView, .url = "https://w"}},
        {"web page without url", notification(T::webview, {{"url", ""}}), std::nullopt},
        {"folder course", notification(T::folderCourses, {{"itemId", "9"}}),
         NotificationDestination{.screen = Screen::folderCourseById, .itemId = "9"}},
        {"live classes", notification(T::liveClasses),
         NotificationDestination{.screen = Screen::videoTimetable, .title = "Live"}},
        {"group chat",
         notification(T::groupChats, {{"courseId", "3"}, {"roomId", "r"}, {"is_folder_wise", "1"}}),
         NotificationDestination{
             .screen = Screen::groupChatById, .courseId = "3", .roomId = "r", .isFolderWise = true}},
        {"group chat without room", notification(T::groupChats, {{"courseId", "3"}, {"roomId", ""}}),
         std::nullopt},
        {"store", notification(T::store), NotificationDestination{.screen = Screen::store}},
        {"live class by id", notification(T::liveClassById, {{"itemId", "44"}, {"courseId", "3"}}),
         NotificationDestination{.screen = Screen::liveClassRedirection, .itemId = "44", .courseId = "3"}},
        {"feed", notification(T::feed), NotificationDestination{.screen = Screen::feed, .title = "Feed"}},
        {"doubts", notification(T::doubts), std::nullopt},
        {"e-books", notification(T::eBooks), std::nullopt},
        {"live tests", notification(T::liveTests), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationHelper::onNotificationTapped(c.n), c.expected) << c.what;
    }

    LocalRepo::clearData(true);
    // Without user data the type and its members no longer matter, so even the rows that led
    // nowhere while signed in now go to the opening screen.
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationHelper::onNotificationTapped(c.n),
                  NotificationDestination{.screen = Screen::opening})
            << "signed out: " << c.what;
    }
}

TEST_F(NotificationHelperTest, OpeningANotificationUsesTheRegisteredScreen) {
    platform::Navigator nav;
    nav.resize(390, 844);
    // The home label is the widget that openNotification starts from, and the new screen is then
    // expected on top of the navigator holding it.
    auto* home = new QLabel(u"home"_qs);
    (void)nav.push(home, u"home"_qs);
    LocalRepo::setUserData(CloudTestBackend::session());

    // The registry's screen opens with the arguments (a stand-in here, which keeps them).
    const testing_support::ScreenStandIn<app::StoreRoute> store;
    EXPECT_TRUE(NotificationScreens::openNotification(home, notification(app::NotificationType::store)));
    auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->objectName(), u"Store"_qs);
    // The route must be present before its member is read in the next check, hence the fatal
    // assertion.
    ASSERT_TRUE(placeholder->route<app::StoreRoute>());
    EXPECT_TRUE(placeholder->route<app::StoreRoute>()->showAppBar);
    const PushNotification feed = notification(app::NotificationType::feed);
    // The registered function receives the destination and returns the widget to show; the object
    // name set here identifies that widget on the navigator.
    NotificationScreens::registerScreen(Screen::feed, [](const NotificationDestination& d) {
        auto* screen = new QLabel(d.title);
        screen->setObjectName(u"RegisteredFeed"_qs);
        return screen;
    });
    EXPECT_TRUE(NotificationScreens::openNotification(home, feed));
    EXPECT_EQ(nav.topRoute()->objectName(), u"RegisteredFeed"_qs);
    // Replaces the function with an empty one, so the label screen does not stay registered for
    // later tests.
    NotificationScreens::registerScreen(Screen::feed, {});

    // The same feed notification is used again, so the different screen can only come from the
    // missing session.
    LocalRepo::clearData(true);
    EXPECT_TRUE(NotificationScreens::openNotification(home, feed));
    EXPECT_NE(qobject_cast<app::Opening*>(nav.topRoute()), nullptr);
}

TEST_F(NotificationHelperTest, TesterScreenSubscribesTheTypedTopicAndShowsTheOutcome) {
    platform::Navigator nav;
    nav.resize(390, 844);
    // The navigator must be shown, because isVisible() is false for the children of a hidden
    // window and the label search below would find nothing.
    nav.show();
    auto* screen = new app::NotificationTestingScreen;
    (void)nav.push(screen, u"NotificationTestingScreen"_qs);
    // The backend's refusal reaches the user as the text after "Error => ", so the second row
    // covers the failure path.
    backend.push().refused = {"bad topic"};

    const struct {
        const char* topic;
        const char* message;
    } cases[] = {
        {"custom-1", "Successfully subscribed to custom-1"},
        {"bad topic", "Error => topic refused"},
    };
    for (const auto& c : cases) {
        screen->topicInput()->field()->lineEdit()->setText(QString::fromLatin1(c.topic));
        screen->subscribeButton()->click();
        // The outcome appears some time after the click, so the label tree is searched again until
        // a visible label has exactly the expected text.
        ASSERT_TRUE(waitUntil([&] {
            for (auto* label : nav.findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == QString::fromLatin1(c.message)) return true;
            }
            return false;
        })) << c.message;
        // The attempt is recorded even when it is refused, so this holds for both rows.
        EXPECT_EQ(backend.push().subscribed.back(), QString::fromLatin1(c.topic));
        // The next row may type and click only once the tester screen is on top again.
        ASSERT_TRUE(waitUntil([&] { return nav.topRoute() == screen; }));  // the dialog closes itself
    }
}

}  // namespace
