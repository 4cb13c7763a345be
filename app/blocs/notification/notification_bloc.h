#pragma once

#include "app/blocs/notification/notification_event.h"
#include "app/blocs/notification/notification_state.h"
#include "platform/bloc/bloc.h"

namespace app {

// The received push messages kept on this device: the unread count for home's badge, the list
// for the history (which marks everything read once shown). Either load first drops the
// messages kept from the account signed in before, so the badge never counts them.
class NotificationBloc : public platform::Bloc<NotificationEvent, NotificationState> {
public:
    NotificationBloc();

    // When the messages kept at the last logout belong to another account than the one signed
    // in now: empties the list and forgets that account, so it happens once per switch.
    static void dropOtherAccountsMessages();
    static int unreadIn(const std::vector<PushNotification>& notifications);
};

}  // namespace app
