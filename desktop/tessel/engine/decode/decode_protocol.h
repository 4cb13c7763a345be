#pragma once

#include "desktop/tessel/engine/core/tessel_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tessel {

class MEFrame;
class Packet;

// What a decoder hands back for a packet: a frame, or an error.
using DecodeResult = std::variant<std::shared_ptr<MEFrame>, TesselError>;

// The interface of every decoder of a track buffer.
class DecodeProtocol {
public:
    virtual ~DecodeProtocol() = default;
    // Prepares for decoding after a start or restart of the decode loop.
    virtual void decode() = 0;
    // Decodes one packet; the handler gets each produced frame or error, zero or more times.
    virtual void decodeFrame(const std::shared_ptr<Packet>& packet,
                             const std::function<void(DecodeResult)>& completionHandler) = 0;
    // Drops everything buffered inside the decoder (after a seek).
    virtual void doFlushCodec() = 0;
    // Gives the decoder's resources back.
    virtual void shutdown() = 0;
    // Why the decoder could not be opened; none when it decodes.
    virtual std::optional<TesselError> openError() const { return std::nullopt; }
    // Whether an error it reports hands the stream to the software decoder, starting with the
    // packet that failed, instead of failing the track.
    virtual bool fallsBackToSoftware() const { return false; }
};

}  // namespace tessel
