/*
 * Converts the group list reply to and from JSON, using the shared envelope table for status,
 * message and data instead of spelling out the keys.
 */
#include "app/models/telegram_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The envelope members named here must exist in TelegramResponse.
const json::Fields<TelegramResponse> kTelegramResponseFields =
    json::envelope<TelegramResponse, E::status, E::message, E::data>("telegram response");

}  // namespace

TelegramResponse TelegramResponse::fromJson(const nlohmann::ordered_json& map) {
    return kTelegramResponseFields.read(map);
}

nlohmann::ordered_json TelegramResponse::toJson() const { return kTelegramResponseFields.write(*this); }

}  // namespace app
