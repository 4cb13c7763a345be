/*
 * The events and states of the hand-raise machine, as plain values held in two variants. The
 * request key and chat id travel from the requested state through the activating event into the
 * active state, because both are needed to open the call's database streams.
 */
#pragma once

#include <variant>

#include <QString>

namespace app {

struct CheckIfAlreadyRequested {
    QString chatId;
    bool operator==(const CheckIfAlreadyRequested&) const = default;
};
struct RequestHandRaise {
    QString chatId;
    bool operator==(const RequestHandRaise&) const = default;
};
// Added by the machine itself when the followed status turns to "Accepted".
struct ActivateHandRaise {
    QString requestKey;
    QString chatId;
    bool operator==(const ActivateHandRaise&) const = default;
};
struct EndHandRaise {
    bool operator==(const EndHandRaise&) const = default;
};
struct RejectHandRaise {
    bool operator==(const RejectHandRaise&) const = default;
};
struct BlockHandRaise {
    bool operator==(const BlockHandRaise&) const = default;
};
using HandRaiseEvent = std::variant<CheckIfAlreadyRequested, RequestHandRaise, ActivateHandRaise,
                                    EndHandRaise, RejectHandRaise, BlockHandRaise>;

struct HandRaiseInitial {
    bool operator==(const HandRaiseInitial&) const = default;
};
struct HandRaiseRequested {
    // The key raiseHand returned; it picks this request's status and mute nodes.
    QString requestKey;
    QString chatId;  // the class whose hand is raised
    bool operator==(const HandRaiseRequested&) const = default;
};
struct HandRaiseActive {
    QString requestKey;
    QString roomId;
    QString token;
    QString chatId;
    bool adminMuted = false;  // the admin's mute, followed while the call runs
    bool operator==(const HandRaiseActive&) const = default;
};
// Also the result when a running call's status becomes "Blocked" or "Rejected".
struct HandRaiseEnded {
    bool operator==(const HandRaiseEnded&) const = default;
};
// Reached when the status turns to "Rejected" before the hand was accepted.
struct HandRaiseRejected {
    bool operator==(const HandRaiseRejected&) const = default;
};
struct HandRaiseBlocked {
    bool operator==(const HandRaiseBlocked&) const = default;
};
using HandRaiseState = std::variant<HandRaiseInitial, HandRaiseRequested, HandRaiseActive, HandRaiseEnded,
                                    HandRaiseRejected, HandRaiseBlocked>;

}  // namespace app
