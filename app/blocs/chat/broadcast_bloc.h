#pragma once

#include <variant>

#include "app/blocs/chat/broadcast_helper.h"
#include "platform/bloc/bloc.h"

namespace app {

struct SyncBroadcastMessages {
    bool operator==(const SyncBroadcastMessages&) const = default;
};
using BroadcastEvent = std::variant<SyncBroadcastMessages>;

struct BroadcastInitial {
    bool operator==(const BroadcastInitial&) const = default;
};
struct SyncingBroadcastMessages {
    bool operator==(const SyncingBroadcastMessages&) const = default;
};
struct BroadcastSyncComplete {
    bool operator==(const BroadcastSyncComplete&) const = default;
};
struct BroadcastSyncError {
    bool operator==(const BroadcastSyncError&) const = default;
};
using BroadcastState =
    std::variant<BroadcastInitial, SyncingBroadcastMessages, BroadcastSyncComplete, BroadcastSyncError>;

// The broadcast sync of one opening of the help chat: made by the screen, which adds
// SyncBroadcastMessages once. In review mode (test or guest) nothing is read or written. A sync
// in progress finishes its writes after the screen closed.
class BroadcastBloc : public platform::Bloc<BroadcastEvent, BroadcastState> {
public:
    explicit BroadcastBloc(BroadcastHelper helper = BroadcastHelper());

private:
    BroadcastHelper m_helper;
};

}  // namespace app
