/*
 * Loads the messenger groups of an item and answers with states naming that item. A counter per
 * item id and type lets a late reply recognise that a newer request has replaced it.
 */
#include "app/blocs/telegram/telegram_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TelegramBloc::TelegramBloc(NetworkHelper& network) : Bloc(TelegramInitial{}), m_network(network) {
    on<LoadTelegram>([this](const LoadTelegram& event, Emit emit) { return load(this, event, emit); });
}

QCoro::Task<> TelegramBloc::load(TelegramBloc* self, LoadTelegram event, Emit emit) {
    const TelegramItem item{event.itemId, event.itemType};
    // A new map entry starts at 0, so the first request gets 1. If a second takes 2 meanwhile, the
    // first finds 2 != 1 and ends silently.
    const std::uint64_t mine = ++self->m_latest[{item.itemId, item.itemType}];
    const auto superseded = [&] {
        return emit.isDone() || self->m_latest[{item.itemId, item.itemType}] != mine;
    };
    emit(TelegramLoading{item});
    try {
        nlohmann::ordered_json query{{"course_id", item.itemId.toStdString()},
                                     {"item_type", item.itemType.toStdString()}};
        std::vector<TelegramData> groups = co_await self->m_network.getTelegram(std::move(query));
        if (superseded()) co_return;
        if (groups.empty()) {
            emit(NoTelegram{item});
            co_return;
        }
        TelegramLoaded loaded{item, std::move(groups)};
        emit(std::move(loaded));
    } catch (...) {
        // A late failure is dropped too, so it cannot replace the newer request's result.
        if (superseded()) co_return;
        emit(TelegramError{item, platform::currentExceptionText()});
    }
}

}  // namespace app
