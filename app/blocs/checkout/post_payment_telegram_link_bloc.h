#pragma once

#include <chrono>
#include <optional>
#include <variant>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/base/timer_seam.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Asks for the messenger group of a bought item after the first wait (again on Retry).
struct FetchTelegramLink {
    QString itemId;
    QString itemType;
    bool retry = false;
    bool operator==(const FetchTelegramLink&) const = default;
};
// One question to the server (from the state machine's own timer).
struct AskTelegramLink {
    int attempt = 1;
    bool operator==(const AskTelegramLink&) const = default;
};
using TelegramLinkEvent = std::variant<FetchTelegramLink, AskTelegramLink>;

struct TelegramLinkLoading {
    QString message;
    bool operator==(const TelegramLinkLoading&) const = default;
};
// The server answered with the group; the link may be absent.
struct TelegramLinkReady {
    std::optional<QString> link;
    bool operator==(const TelegramLinkReady&) const = default;
};
struct TelegramLinkFailed {
    bool operator==(const TelegramLinkFailed&) const = default;
};
// The student is in the group already.
struct TelegramLinkJoined {
    bool operator==(const TelegramLinkJoined&) const = default;
};
using TelegramLinkState =
    std::variant<TelegramLinkLoading, TelegramLinkReady, TelegramLinkFailed, TelegramLinkJoined>;

// The messenger group offered after a payment: the server may need a few seconds to make it, so
// it is asked 5 s after the start and, when it answers "not yet" (404), once more 5 s later.
// Any answer other than 200, 404 and 409, and any failure, ends in TelegramLinkFailed.
class PostPaymentTelegramLinkBloc : public platform::Bloc<TelegramLinkEvent, TelegramLinkState> {
public:
    static constexpr std::chrono::milliseconds kWait{5000};
    static const QString kGenerating;
    static const QString kRetrying;

    explicit PostPaymentTelegramLinkBloc(NetworkHelper& network);

private:
    static QCoro::Task<> ask(PostPaymentTelegramLinkBloc* self, AskTelegramLink event, Emit emit);

    NetworkHelper& m_network;
    TimerSeam m_timer;
    QString m_itemId;
    QString m_itemType;
};

}  // namespace app
