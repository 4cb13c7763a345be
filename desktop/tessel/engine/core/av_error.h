/*
 * Pairs an FFmpeg error code with its text, so that a failure can be both compared and shown. An
 * error is built from the code a call returned and can then be compared with the named constants,
 * which are shared objects handed out by reference.
 */
#pragma once

#include <cstdint>
#include <string>

namespace tessel {

// An FFmpeg failure: its error code and the text FFmpeg gives for it.
struct AVError {
    int32_t code = 0;
    std::string message;

    // Explicit, so that a plain integer result is not silently converted to an error.
    explicit AVError(int32_t code);

    // The text follows from the code, so two errors built from one code are equal.
    bool operator==(const AVError&) const = default;

    // FFmpeg's named error codes (this platform's errno values for the system ones).
    static const AVError& tryAgain();
    static const AVError& invalidArgument();
    static const AVError& outOfMemory();
    static const AVError& outOfRange();
    // Has the same code as `invalidArgument`, so the two compare equal.
    static const AVError& invalidValue();
    static const AVError& noSystem();
    static const AVError& bitstreamFilterNotFound();
    static const AVError& bug();
    static const AVError& bufferTooSmall();
    static const AVError& decoderNotFound();
    static const AVError& demuxerNotFound();
    static const AVError& encoderNotFound();
    static const AVError& eof();
    static const AVError& exit();
    static const AVError& external();
    static const AVError& filterNotFound();
    static const AVError& invalidData();
    static const AVError& muxerNotFound();
    static const AVError& optionNotFound();
    static const AVError& patchWelcome();
    static const AVError& protocolNotFound();
    static const AVError& streamNotFound();
    static const AVError& bug2();
    static const AVError& unknown();
    static const AVError& experimental();
    static const AVError& inputChanged();
    static const AVError& outputChanged();
    static const AVError& httpBadRequest();
    static const AVError& httpUnauthorized();
    static const AVError& httpForbidden();
    static const AVError& httpNotFound();
    // Stands for a status such as 410, which has no accessor of its own here.
    static const AVError& httpOther4xx();
    static const AVError& httpServerError();
};

}  // namespace tessel
