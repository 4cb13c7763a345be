#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "app/models/group_chat_room_model.h"
#include "app/firebase/notification_destination.h"
#include "app/storage/push_notification.h"

namespace app {

// The push-topic rules and where a tapped notification leads (NotificationScreens opens it). Topics go to the
// push layer of CloudServices; the topic lists last subscribed are kept in the preferences store per key.
class NotificationHelper {
public:
    NotificationHelper() = delete;

    // The package identifier followed by "-all".
    static QString mainTopic();
    // Subscribes the main topic unless guest or test mode is on. A failure is the caller's.
    static QCoro::Task<> subscribeToMainTopic();

    // Brings the subscriptions kept under `key` to `topics` and stores what is subscribed now:
    // `topics` as given when every call went through; a topic the push layer refused is left out
    // (so the next sync tries it again), and one it could not unsubscribe stays listed.
    static QCoro::Task<> syncTopicSubscriptions(QStringList topics, QString key);
    // One call per topic, each awaited before the next. A refused topic is logged and skipped;
    // the answer holds the topics that failed.
    static QCoro::Task<QStringList> subscribeToTopics(QStringList topics);
    static QCoro::Task<QStringList> unsubscribeFromTopics(QStringList topics);

    // The package identifier, "-" (bought) or "-np-" (not bought), and the slug. An item without
    // a slug (absent or blank) gets no topic.
    static std::optional<QString> composeTopicfromSlug(const std::optional<QString>& slug,
                                                       bool isPaid = true);
    // One topic per listed item that has a slug under `slugKey` ("course_slug",
    // "testseries_slug"); bought when its "is_paid" is "1", or always when `alwaysBought`.
    static QStringList topicsForItems(const std::vector<nlohmann::ordered_json>& items,
                                      std::string_view slugKey, bool alwaysBought = false);

    // The room topics of a course: rooms with an id and not named "General", id in lower case
    // with blanks as "-", kept under groupChatTopicsKey(courseSlug).
    static QCoro::Task<> syncGroupChatRoomSubscriptions(std::vector<GroupChatRoomModel> rooms,
                                                        QString courseSlug);
    static QString groupChatRoomTopic(const QString& courseSlug, const QString& roomId);
    static std::string groupChatTopicsKey(std::string_view courseSlug);

    // Every topic list the store keeps (the eight list keys and the group-chat keys), without
    // duplicates. Read it before the store is cleared.
    static QStringList storedTopics();
    // Session end: unsubscribes `topics` and the main topic; failures are logged and skipped.
    static QCoro::Task<> unsubscribeSessionTopics(QStringList topics);

    // The screen for a notification of the history: the opening screen when nobody is signed in,
    // else by kind; none when the notification names nothing to open.
    static std::optional<NotificationDestination> onNotificationTapped(const PushNotification& notification);
    // Present, not empty and not "0".
    static bool canRedirect(const std::optional<std::string>& text);
};

}  // namespace app
