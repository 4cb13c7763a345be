/*
 * Reads and writes the audio class list reply, with one envelope table for both directions.
 */
#include "app/models/audio_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// Besides status, both texts and the data, this envelope also carries total.
const json::Fields<AudioResponse> kAudioResponseFields =
    json::envelope<AudioResponse, E::status, E::msg, E::data, E::message, E::total>("audio classes");

}  // namespace

AudioResponse AudioResponse::fromJson(const nlohmann::ordered_json& map) {
    return kAudioResponseFields.read(map);
}

nlohmann::ordered_json AudioResponse::toJson() const { return kAudioResponseFields.write(*this); }

}  // namespace app
