/*
 * Waits, asks the server for an item's chat link and turns the answer's status into a state.
 * FetchTelegramLink stores the item in the members and starts the timer; the timer adds
 * AskTelegramLink, and ask() reads the members at that point, so a fetch has to come first. A 404
 * to the first question emits nothing, which leaves the loading state standing until the second.
 */
#include "app/blocs/checkout/post_payment_telegram_link_bloc.h"

#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"

namespace app {

using Json = nlohmann::ordered_json;

const QString PostPaymentTelegramLinkBloc::kGenerating = u"Generating telegram link..."_qs;
const QString PostPaymentTelegramLinkBloc::kRetrying = u"Retrying to generate link."_qs;

PostPaymentTelegramLinkBloc::PostPaymentTelegramLinkBloc(NetworkHelper& network)
    : Bloc(TelegramLinkLoading{kGenerating}), m_network(network) {
    on<FetchTelegramLink>([this](const FetchTelegramLink& e, Emit emit) {
        m_itemId = e.itemId;
        m_itemType = e.itemType;
        emit(TelegramLinkLoading{e.retry ? kRetrying : kGenerating});
        m_timer.startSingleShot(kWait, [this] { add(AskTelegramLink{1}); });
    });
    on<AskTelegramLink>([this](const AskTelegramLink& e, Emit emit) { return ask(this, e, emit); });
}

QCoro::Task<> PostPaymentTelegramLinkBloc::ask(PostPaymentTelegramLinkBloc* self, AskTelegramLink event,
                                               Emit emit) {
    // Zero matches none of the codes tested below, so a failure that carries no answer ends in
    // TelegramLinkFailed.
    std::int64_t status = 0;
    std::optional<Json> data;
    try {
        Json query{{"item_type", self->m_itemType.toStdString()}, {"item_id", self->m_itemId.toStdString()}};
        const CustomResponseModel reply = co_await self->m_network.getTelegramLink(std::move(query));
        status = reply.status;
        data = reply.data;
    } catch (const FetchDataException& failure) {
        // "Already joined" and "not made yet" may come as the answer's own status.
        if (failure.answer()) status = failure.answer()->statusCode;
    } catch (...) {
        status = 0;
    }
    // The emitter may have finished during the await; then neither a state nor a new timer may
    // follow.
    if (emit.isDone()) co_return;
    if (status == 409) {
        emit(TelegramLinkJoined{});
    } else if (status == 200) {
        // A 200 without a string "invite_link" still counts as ready, with an empty optional.
        std::optional<QString> link;
        if (data && data->is_object() && data->contains("invite_link") && (*data)["invite_link"].is_string())
            link = QString::fromStdString((*data)["invite_link"].get<std::string>());
        emit(TelegramLinkReady{link});
    } else if (status == 404 && event.attempt == 1) {
        // A 404 to this second question has attempt 2, so it falls to the failure branch and the
        // asking ends.
        self->m_timer.startSingleShot(kWait, [self] { self->add(AskTelegramLink{2}); });
    } else {
        emit(TelegramLinkFailed{});
    }
}

}  // namespace app
