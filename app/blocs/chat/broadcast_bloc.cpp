#include "app/blocs/chat/broadcast_bloc.h"

#include "app/storage/default_config.h"

namespace app {

BroadcastBloc::BroadcastBloc(BroadcastHelper helper) : Bloc(BroadcastInitial{}), m_helper(std::move(helper)) {
    on<SyncBroadcastMessages>([this](const SyncBroadcastMessages&, Emit emit) -> QCoro::Task<> {
        emit(SyncingBroadcastMessages{});
        try {
            // The helper is copied: the writes go on when the machine closes meanwhile.
            const BroadcastHelper helper = m_helper;
            if (!DefaultConfig::inReviewMode()) co_await helper.syncNewBroadcastMessages();
            emit(BroadcastSyncComplete{});
        } catch (const std::exception&) {
            emit(BroadcastSyncError{});
        }
    });
}

}  // namespace app
