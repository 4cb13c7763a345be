#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/storage/push_notification.h"

namespace app {

struct NotificationInitial {
    bool operator==(const NotificationInitial&) const = default;
};
struct NotificationLoading {
    bool operator==(const NotificationLoading&) const = default;
};
// The stored list, oldest first, and how many of it were unread before this load marked them.
struct NotificationsLoaded {
    std::vector<PushNotification> notifications;
    int unreadCount = 0;
    bool operator==(const NotificationsLoaded&) const = default;
};
struct NotificationCountLoaded {
    int count = 0;
    bool operator==(const NotificationCountLoaded&) const = default;
};
struct NotificationError {
    QString message;
    bool operator==(const NotificationError&) const = default;
};

using NotificationState = std::variant<NotificationInitial, NotificationLoading, NotificationsLoaded,
                                       NotificationCountLoaded, NotificationError>;

// The badge's count: the unread count of a load or a count, else 0.
int unreadCountOf(const NotificationState& state);

}  // namespace app
