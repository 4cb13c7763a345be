#pragma once

#include <variant>

#include <QString>
#include <qcoro/qcorotask.h>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct FetchTelegramReminderLink {
    QString itemId;
    QString itemType;
    bool operator==(const FetchTelegramReminderLink&) const = default;
};
using TelegramReminderEvent = std::variant<FetchTelegramReminderLink>;

// Nothing to offer: not asked yet, already in the group, or no usable answer.
struct TelegramReminderHidden {
    bool operator==(const TelegramReminderHidden&) const = default;
};
// The student's invite link, never empty.
struct TelegramReminderReady {
    QString inviteLink;
    bool operator==(const TelegramReminderReady&) const = default;
};
// The student's identity is not verified yet: the item's page on the institute's website is
// where to go instead (empty without a stored configuration).
struct TelegramReminderUnverified {
    QString websiteLink;
    bool operator==(const TelegramReminderUnverified&) const = default;
};
using TelegramReminderState =
    std::variant<TelegramReminderHidden, TelegramReminderReady, TelegramReminderUnverified>;

// The invite link of the messenger group of a bought item, asked once per banner. The server's
// "already joined" (409) is remembered per item, so later banners ask nothing.
class TelegramLinkReminderBloc : public platform::Bloc<TelegramReminderEvent, TelegramReminderState> {
public:
    explicit TelegramLinkReminderBloc(NetworkHelper& network);

private:
    static QCoro::Task<> fetch(TelegramLinkReminderBloc* self, FetchTelegramReminderLink event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
