/*
 * Decides whether a course shows a reminder to join its Telegram group, and which kind. One fetch
 * checks the device's stored status, asks the server, and then either emits a state or returns
 * without one. An answer of 409, as HTTP status or inside the body, is stored per item so that
 * later fetches stop before the network. The NetworkHelper is held by reference and must outlive
 * the bloc.
 */
#include "app/blocs/live/telegram_link_reminder_bloc.h"

#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"
#include "app/storage/local_repo.h"

namespace app {

TelegramLinkReminderBloc::TelegramLinkReminderBloc(NetworkHelper& network)
    : Bloc(TelegramReminderHidden{}), m_network(network) {
    on<FetchTelegramReminderLink>(
        [this](const FetchTelegramReminderLink& e, Emit emit) { return fetch(this, e, emit); });
}

// A coroutine: `event` is taken by value so that it is still there after the request has been
// awaited.
QCoro::Task<> TelegramLinkReminderBloc::fetch(TelegramLinkReminderBloc* self, FetchTelegramReminderLink event,
                                              Emit emit) {
    const std::string itemId = event.itemId.toStdString();
    if (LocalRepo::getTelegramConnectStatusByCourseId(itemId)) co_return;
    CustomResponseModel reply;
    try {
        nlohmann::ordered_json query{{"item_type", event.itemType.toStdString()}, {"item_id", itemId}};
        reply = co_await self->m_network.getTelegramLink(std::move(query));
    } catch (const FetchDataException& failure) {
        // "Already joined" may come as the answer's own HTTP status; anything else that fails
        // (no answer, another status, a malformed body) leaves the banner hidden.
        if (!failure.answer() || failure.answer()->statusCode != 409) co_return;
        reply.status = 409;
    } catch (...) {
        co_return;
    }
    // The emitter may have finished during the wait; then nothing is stored or emitted.
    if (emit.isDone()) co_return;
    if (reply.status == 409) {
        LocalRepo::setTelegramConnectStatusByCourseId(itemId);
        co_return;
    }
    if (reply.status != 200) co_return;
    // A missing `data` becomes an empty object, finds no link below and ends without a banner.
    const nlohmann::ordered_json data = reply.data.value_or(nlohmann::ordered_json::object());
    if (!data.is_object()) co_return;
    const auto verified = data.find("is_pan_varified");
    // Tested before the link, so an unverified student gets the website even when a link came too.
    // A missing or null value goes on to the link.
    if (verified != data.end() && *verified == false) {
        QString website;
        // Without a stored configuration the website is empty. With one, domain D and item 7 give
        // D followed by "/new-courses/7/content".
        if (const ConfigurationHandle config = LocalRepo::getConfiguration())
            website = QString::fromStdString(config->basic.WEBSITE_DOMAIN_URL.value_or("")) +
                      u"/new-courses/"_qs + event.itemId + u"/content"_qs;
        emit(TelegramReminderUnverified{website});
        co_return;
    }
    const auto link = data.find("invite_link");
    // The type is tested before get_ref, which would throw on a value that is not text.
    if (link == data.end() || !link->is_string() || link->get_ref<const std::string&>().empty()) co_return;
    emit(TelegramReminderReady{QString::fromStdString(link->get<std::string>())});
}

}  // namespace app
