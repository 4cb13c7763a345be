#pragma once

#include <optional>
#include <string_view>

namespace tessel {

// The engine's error codes; the raw value is the error's code.
enum class TesselErrorCode : int {
    unknown = 0,
    formatCreate,
    formatOpenInput,
    formatOutputCreate,
    formatWriteHeader,
    formatFindStreamInfo,
    readFrame,
    codecContextCreate,
    codecContextSetParam,
    codecContextFindDecoder,
    codesContextOpen,
    codecVideoSendPacket,
    codecAudioSendPacket,
    codecVideoReceiveFrame,
    codecAudioReceiveFrame,
    auidoSwrInit,
    codecSubtitleSendPacket,
    videoTracksUnplayable,
    subtitleUnEncoding,
    subtitleUnParse,
    subtitleFormatUnSupport,
    subtitleParamsEmpty,
};

// The code of a raw value, or none past the last code.
std::optional<TesselErrorCode> tesselErrorCodeFromRaw(int raw);
// The code's text form, also the localized description of errors made from it.
std::string_view description(TesselErrorCode code);

}  // namespace tessel
