/*
 * Converts one recorded audio class between JSON and its struct through a table shared by both
 * directions.
 */
#include "app/models/audio_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The members are optional, so an absent text and an empty one stay different values. No step here
// deciphers download_link, so code that needs the plain link has to do that itself.
const json::Fields<AudioData> kAudioDataFields{"audio class",
                                               {
                                                   {"id", &AudioData::id},
                                                   {"link", &AudioData::link},
                                                   {"title", &AudioData::title},
                                                   {"date_and_time", &AudioData::dateAndTime},
                                                   {"live_status", &AudioData::liveStatus},
                                                   {"download_link", &AudioData::downloadLink},
                                               }};

}  // namespace

AudioData AudioData::fromJson(const nlohmann::ordered_json& map) { return kAudioDataFields.read(map); }

nlohmann::ordered_json AudioData::toJson() const { return kAudioDataFields.write(*this); }

}  // namespace app
