/*
 * The events of NotificationBloc carry no data; the bloc also adds the marking event to itself
 * once the loaded list is out.
 */
#pragma once

#include <variant>

namespace app {

struct LoadNotifications {
    bool operator==(const LoadNotifications&) const = default;
};
struct LoadNotificationCount {
    bool operator==(const LoadNotificationCount&) const = default;
};
struct MarkAllNotificationsAsRead {
    bool operator==(const MarkAllNotificationsAsRead&) const = default;
};

using NotificationEvent = std::variant<LoadNotifications, LoadNotificationCount, MarkAllNotificationsAsRead>;

}  // namespace app
