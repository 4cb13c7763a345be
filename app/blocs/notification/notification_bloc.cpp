#include "app/blocs/notification/notification_bloc.h"

#include <algorithm>

#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

int unreadCountOf(const NotificationState& state) {
    if (const auto* loaded = std::get_if<NotificationsLoaded>(&state)) return loaded->unreadCount;
    if (const auto* count = std::get_if<NotificationCountLoaded>(&state)) return count->count;
    return 0;
}

NotificationBloc::NotificationBloc() : Bloc(NotificationInitial{}) {
    on<LoadNotificationCount>([](const LoadNotificationCount&, Emit emit) {
        try {
            dropOtherAccountsMessages();
            emit(NotificationCountLoaded{unreadIn(LocalRepo::getNotifications())});
        } catch (...) {
            emit(NotificationCountLoaded{0});
        }
    });
    on<LoadNotifications>([this](const LoadNotifications&, Emit emit) -> QCoro::Task<> {
        emit(NotificationLoading{});
        try {
            dropOtherAccountsMessages();
            // A full list is decoded on a worker while the loading state shows.
            std::vector<PushNotification> notifications = co_await LocalRepo::readNotifications();
            if (emit.isDone()) co_return;
            const int unread = unreadIn(notifications);
            emit(NotificationsLoaded{std::move(notifications), unread});
            // Only after the loaded state is out, so its count is the one before marking.
            add(MarkAllNotificationsAsRead{});
        } catch (...) {
            emit(NotificationError{platform::currentExceptionText()});
        }
    });
    on<MarkAllNotificationsAsRead>([](const MarkAllNotificationsAsRead&, Emit emit) -> QCoro::Task<> {
        co_await LocalRepo::markAllNotificationsAsReadOffThread();
        emit(NotificationCountLoaded{0});
    });
}

void NotificationBloc::dropOtherAccountsMessages() {
    const std::string lastUser = LocalRepo::getLastLoginUserId();
    if (lastUser.empty()) return;
    // The same account back keeps its messages; either way the mark has done its work, and a
    // stale one must not empty a later account's list.
    if (lastUser != LocalRepo::getUserId()) LocalRepo::clearNotification();
    LocalRepo::setLastLoginUserId("");
}

int NotificationBloc::unreadIn(const std::vector<PushNotification>& notifications) {
    return static_cast<int>(std::count_if(notifications.begin(), notifications.end(),
                                          [](const PushNotification& n) { return !n.isRead; }));
}

}  // namespace app
