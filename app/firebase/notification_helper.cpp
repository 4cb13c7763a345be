/*
 * Builds push-topic names, keeps the subscriptions in line with lists in the preferences store,
 * and maps a tapped notification to a screen. Callers turn items or chat rooms into topics, and
 * syncTopicSubscriptions() compares these with the list stored under a key, makes calls for the
 * differences and stores the outcome. The stored lists are thus the memory of what is subscribed,
 * and the session-end functions rely on them: storedTopics() gathers them,
 * unsubscribeSessionTopics() lets them go. Failures of single topics are collected by eachTopic()
 * instead of thrown.
 */
#include "app/firebase/notification_helper.h"

#include "app/base/blank_text.h"

#include <set>

#include "app/firebase/cloud_services.h"
#include "app/flavors/flavor_config.h"
#include "app/base/logging_helper.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/bloc/error_reporter.h"
#include "platform/cloud/push_messaging.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {

// Shared by groupChatTopicsKey(), which writes such keys, and storedTopics(), which finds them by
// this start; the two must agree.
constexpr std::string_view kGroupChatTopicsPrefix = "GROUP_CHAT_TOPICS_";

// The fixed keys storedTopics() reads. A topic list kept under a key that is neither here nor
// prefixed as above would not be unsubscribed at session end.
const char* const kTopicListKeys[] = {
    LocalRepoKeys::allCoursesSlugsList,    LocalRepoKeys::categorizedCoursesSlugsList,
    LocalRepoKeys::folderCoursesSlugsList, LocalRepoKeys::filterCoursesSlugsList,
    LocalRepoKeys::myCoursesSlugsList,     LocalRepoKeys::myTestsSlugsList,
    LocalRepoKeys::allTestsSlugsList,      LocalRepoKeys::testPassSlugsList,
};

QString packageName() { return FlavorConfig::instance().packageName; }

// The topics of `list` in first-seen order, each once, leaving out those in `without`.
QStringList distinctWithout(const QStringList& list, const QStringList& without) {
    // The set starts with the excluded topics and grows with each one taken, so a single insert
    // answers both "excluded" and "already seen". [a, b, a, c] without [b] gives [a, c].
    std::set<QString> skip(without.begin(), without.end());
    QStringList result;
    for (const QString& topic : list) {
        if (skip.insert(topic).second) result.append(topic);
    }
    return result;
}

QStringList toTopics(const std::vector<std::string>& stored) {
    QStringList topics;
    topics.reserve(qsizetype(stored.size()));
    for (const std::string& topic : stored) topics.append(QString::fromStdString(topic));
    return topics;
}

std::vector<std::string> toStored(const QStringList& topics) {
    std::vector<std::string> stored;
    stored.reserve(size_t(topics.size()));
    for (const QString& topic : topics) stored.push_back(topic.toStdString());
    return stored;
}

// One topic call per topic in turn; a failed one is logged and skipped.
QCoro::Task<QStringList> eachTopic(QStringList topics, bool subscribe) {
    // The list is taken by value and so lives in the coroutine's frame, where it stays valid
    // across the waits.
    QStringList failed;
    for (const QString& topic : topics) {
        bool refused = false;
        QString error;
        try {
            // Fetched inside the try, so a push layer that cannot be had counts as a failure of
            // this topic and does not end the loop.
            platform::PushMessaging& push = CloudServices::instance().push();
            if (subscribe) {
                co_await push.subscribeToTopic(topic);
            } else {
                co_await push.unsubscribeFromTopic(topic);
            }
        } catch (...) {
            refused = true;
            // Read inside the handler, while the exception is still the current one.
            error = platform::currentExceptionText();
        }
        if (!refused) continue;
        dLog(QStringLiteral("Error ") + error +
             (subscribe ? u" subscribing to "_qs : u" unsubscribing from "_qs) + topic);
        failed.append(topic);
    }
    co_return failed;
}

}  // namespace

QString NotificationHelper::mainTopic() { return packageName() + u"-all"_qs; }

QCoro::Task<> NotificationHelper::subscribeToMainTopic() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    if (flavor.guestMode || flavor.testMode) co_return;
    co_await CloudServices::instance().push().subscribeToTopic(mainTopic());
}

QCoro::Task<> NotificationHelper::syncTopicSubscriptions(QStringList topics, QString key) {
    const std::string storeKey = key.toStdString();
    // A key never stored counts as an empty list, so every topic is new.
    const QStringList stored = toTopics(LocalRepo::getSlugs(storeKey).value_or(std::vector<std::string>{}));
    // With [a, b] stored and [b, c] wanted, c is added, a is gone and b causes no call.
    const QStringList added = distinctWithout(topics, stored);
    const QStringList gone = distinctWithout(stored, topics);
    // The same topics in another order, or with repeats, also end here, and the stored list stays
    // untouched.
    if (added.isEmpty() && gone.isEmpty()) co_return;

    // Both batches run side by side.
    std::optional<QCoro::Task<QStringList>> subscribing;
    std::optional<QCoro::Task<QStringList>> unsubscribing;
    // A QCoro task runs as soon as it is called, up to its first wait, so both batches are under
    // way before either is awaited. An empty batch starts no task.
    if (!added.isEmpty()) subscribing.emplace(subscribeToTopics(added));
    if (!gone.isEmpty()) unsubscribing.emplace(unsubscribeFromTopics(gone));
    // Plain statements: GCC 12 miscompiles co_await inside a conditional expression.
    QStringList failedAdds;
    QStringList failedRemovals;
    if (subscribing) failedAdds = co_await std::move(*subscribing);
    if (unsubscribing) failedRemovals = co_await std::move(*unsubscribing);

    // What is subscribed now: the new list less what was refused, plus what would not go.
    QStringList now;
    // With [a, b] stored and [b, c] wanted, a refused c and an a that would not go leave [b, a].
    // The next sync for [b, c] then finds c to add and a to remove once more.
    const std::set<QString> refused(failedAdds.begin(), failedAdds.end());
    for (const QString& topic : topics) {
        if (!refused.count(topic)) now.append(topic);
    }
    now.append(failedRemovals);
    // Written only after both batches have ended; until then the store holds the previous list.
    LocalRepo::setSlugs(toStored(now), storeKey);
}

QCoro::Task<QStringList> NotificationHelper::subscribeToTopics(QStringList topics) {
    return eachTopic(std::move(topics), true);
}

QCoro::Task<QStringList> NotificationHelper::unsubscribeFromTopics(QStringList topics) {
    return eachTopic(std::move(topics), false);
}

std::optional<QString> NotificationHelper::composeTopicfromSlug(const std::optional<QString>& slug,
                                                                bool isPaid) {
    // Without a slug every such item would share one "-np-null" topic.
    if (!slug || slug->trimmed().isEmpty()) return std::nullopt;
    // For package "app.demo" and slug "maths" this is "app.demo-maths" when bought and
    // "app.demo-np-maths" when not. Trimming serves only the blank test above; the slug itself
    // goes in unchanged.
    return packageName() + (isPaid ? u"-"_qs : u"-np-"_qs) + *slug;
}

QStringList NotificationHelper::topicsForItems(const std::vector<nlohmann::ordered_json>& items,
                                               std::string_view slugKey, bool alwaysBought) {
    QStringList topics;
    // Items that are no objects or have no slug are passed over. Repeated topics are kept, as
    // syncTopicSubscriptions() makes one call for each distinct topic.
    for (const auto& item : items) {
        if (!item.is_object()) continue;
        const nlohmann::ordered_json* slug = json::member(item, slugKey);
        if (!slug) continue;
        // With alwaysBought the "is_paid" field is not consulted at all.
        const bool bought = alwaysBought || json::textFormIsOne(json::member(item, "is_paid"));
        if (auto topic = composeTopicfromSlug(QString::fromStdString(json::textForm(*slug)), bought)) {
            topics.append(*topic);
        }
    }
    return topics;
}

QString NotificationHelper::groupChatRoomTopic(const QString& courseSlug, const QString& roomId) {
    // Course "maths" and room "Room A 1" give "app.demo-maths-room-a-1". Only the room id is
    // changed, and ids that differ just in case, or in a blank against a dash, share one topic.
    return packageName() + u'-' + courseSlug + u'-' + roomId.toLower().replace(u' ', u'-');
}

std::string NotificationHelper::groupChatTopicsKey(std::string_view courseSlug) {
    std::string key(kGroupChatTopicsPrefix);
    key.append(courseSlug);
    return key;
}

QCoro::Task<> NotificationHelper::syncGroupChatRoomSubscriptions(std::vector<GroupChatRoomModel> rooms,
                                                                 QString courseSlug) {
    QStringList topics;
    for (const GroupChatRoomModel& room : rooms) {
        // Skipped rooms are missing from the wanted list, so a room renamed to "General" is
        // unsubscribed at the next sync.
        if (!room.roomId || room.roomName == "General") continue;
        topics.append(groupChatRoomTopic(courseSlug, QString::fromStdString(*room.roomId)));
    }
    // Also called with no topics left, which unsubscribes whatever was stored for this course.
    co_await syncTopicSubscriptions(topics,
                                    QString::fromStdString(groupChatTopicsKey(courseSlug.toStdString())));
}

QStringList NotificationHelper::storedTopics() {
    QStringList keys;
    for (const char* key : kTopicListKeys) keys.append(QString::fromLatin1(key));
    // These keys end in a course slug and cannot be listed beforehand, so the whole store is
    // searched for the prefix.
    for (const QString& key : LocalRepo::sharedPreferences().keys()) {
        // A string_view carries its length and promises no terminating zero, hence the explicit
        // size.
        if (key.startsWith(
                QLatin1String(kGroupChatTopicsPrefix.data(), qsizetype(kGroupChatTopicsPrefix.size())))) {
            keys.append(key);
        }
    }
    QStringList topics;
    for (const QString& key : keys) {
        // Guarded for each key, so one unreadable list is logged and the others are still
        // returned.
        try {
            if (auto stored = LocalRepo::getSlugs(key.toStdString())) topics.append(toTopics(*stored));
        } catch (...) {
            dLog(u"Unreadable topic list "_qs + key + u": "_qs + platform::currentExceptionText());
        }
    }
    // One topic may stand in several lists, for instance under all courses and under my courses.
    return distinctWithout(topics, {});
}

QCoro::Task<> NotificationHelper::unsubscribeSessionTopics(QStringList topics) {
    // The main topic is subscribed without being stored in a list, so it has to be added by hand.
    // The stored lists are not changed here.
    topics.append(mainTopic());
    co_await unsubscribeFromTopics(distinctWithout(topics, {}));
}

bool NotificationHelper::canRedirect(const std::optional<std::string>& text) {
    return text && !text->empty() && *text != "0";
}

std::optional<NotificationDestination> NotificationHelper::onNotificationTapped(const PushNotification& n) {
    using Screen = NotificationDestination::Screen;
    // Comes before any look at the notification: without a user every kind leads to the opening
    // screen, even one that names nothing to open.
    if (LocalRepo::getUserId().empty()) return NotificationDestination{.screen = Screen::opening};

    // Any text other than exactly "1" counts as false.
    const bool folderWise = n.isFolderWise == "1";
    // Shared by the kinds that need an item id; an id that is absent, empty or "0" yields no
    // destination.
    auto withItem = [&](Screen screen) -> std::optional<NotificationDestination> {
        if (!canRedirect(n.itemId)) return std::nullopt;
        return NotificationDestination{.screen = screen, .itemId = textOf(n.itemId)};
    };
    auto withUrl = [&](Screen screen) -> std::optional<NotificationDestination> {
        if (!canRedirect(n.url)) return std::nullopt;
        // A notification without a title still opens, with an empty one.
        return NotificationDestination{
            .screen = screen, .url = textOf(n.url), .title = textOf(n.notificationTitle)};
    };

    // There is no default case, so a compiler can warn when a new kind is not handled; the return
    // after the switch covers values outside the enumeration.
    switch (n.itemtype) {
        case NotificationType::course:
            return withItem(Screen::courseDetails);
        case NotificationType::testSeries:
            return withItem(Screen::testSeriesById);
        case NotificationType::youtubePlayer:
            return withUrl(Screen::playerOneYoutube);
        case NotificationType::webview:
            return withUrl(Screen::myWebView);
        case NotificationType::folderCourses:
            return withItem(Screen::folderCourseById);
        case NotificationType::liveClasses:
            return NotificationDestination{.screen = Screen::videoTimetable, .title = u"Live"_qs};
        case NotificationType::groupChats:
            // Both ids are needed to find the room. Only absent and empty ones are turned away;
            // "0" passes here, unlike in withItem.
            if (!n.courseId || n.courseId->empty() || !n.roomId || n.roomId->empty()) return std::nullopt;
            return NotificationDestination{.screen = Screen::groupChatById,
                                           .courseId = textOf(n.courseId),
                                           .roomId = textOf(n.roomId),
                                           .isFolderWise = folderWise};
        case NotificationType::store:
            return NotificationDestination{.screen = Screen::store};
        case NotificationType::liveClassById:
            // Neither id is checked, so a destination is returned even when the notification lacks
            // them.
            return NotificationDestination{.screen = Screen::liveClassRedirection,
                                           .itemId = textOf(n.itemId),
                                           .courseId = textOf(n.courseId),
                                           .isFolderWise = folderWise};
        case NotificationType::feed:
            return NotificationDestination{.screen = Screen::feed, .title = u"Feed"_qs};
        // These kinds have no screen to open from here, so a tap on them leads nowhere.
        case NotificationType::doubts:
        case NotificationType::eBooks:
        case NotificationType::liveTests:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app
