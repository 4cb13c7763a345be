/*
 * Wraps FFmpeg result codes in engine errors and logs the codes that are out of the ordinary.
 * makeError runs the diagnostics first and then builds the error, so the log lines appear even if
 * the caller never throws it.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"

#include "desktop/tessel/engine/core/ts_log.h"

#include <algorithm>
#include <array>

namespace tessel {

namespace {

// Holds accessor functions, not values, so each constant is fetched only when a lookup reaches it.
// The array size has to match the number of entries: a larger size would leave null function
// pointers at the end, which describeAVError would call. The lambdas must stay free of captures to
// convert to plain function pointers.
const std::array<const AVError* (*)(), 33>& namedErrors() {
    static const std::array<const AVError* (*)(), 33> errors = {
        [] { return &AVError::tryAgain(); },
        [] { return &AVError::invalidArgument(); },
        [] { return &AVError::outOfMemory(); },
        [] { return &AVError::outOfRange(); },
        [] { return &AVError::invalidValue(); },
        [] { return &AVError::noSystem(); },
        [] { return &AVError::bitstreamFilterNotFound(); },
        [] { return &AVError::bug(); },
        [] { return &AVError::bufferTooSmall(); },
        [] { return &AVError::decoderNotFound(); },
        [] { return &AVError::demuxerNotFound(); },
        [] { return &AVError::encoderNotFound(); },
        [] { return &AVError::eof(); },
        [] { return &AVError::exit(); },
        [] { return &AVError::external(); },
        [] { return &AVError::filterNotFound(); },
        [] { return &AVError::invalidData(); },
        [] { return &AVError::muxerNotFound(); },
        [] { return &AVError::optionNotFound(); },
        [] { return &AVError::patchWelcome(); },
        [] { return &AVError::protocolNotFound(); },
        [] { return &AVError::streamNotFound(); },
        [] { return &AVError::bug2(); },
        [] { return &AVError::unknown(); },
        [] { return &AVError::experimental(); },
        [] { return &AVError::inputChanged(); },
        [] { return &AVError::outputChanged(); },
        [] { return &AVError::httpBadRequest(); },
        [] { return &AVError::httpUnauthorized(); },
        [] { return &AVError::httpForbidden(); },
        [] { return &AVError::httpNotFound(); },
        [] { return &AVError::httpOther4xx(); },
        [] { return &AVError::httpServerError(); },
    };
    return errors;
}

}  // namespace

TesselError makeError(TesselErrorCode code, int avErrorCode) {
    // Affects the log only; the error carries the code whether or not it is a named one.
    describeAVError(avErrorCode);
    return TesselError(code, {}, AVError(avErrorCode));
}

void describeAVError(int code) {
    const auto& errors = namedErrors();
    // Compares numeric codes and stops at the first match, so the order of the table does not
    // change the result.
    const bool named =
        std::any_of(errors.begin(), errors.end(), [&](auto error) { return error()->code == code; });
    if (!named) TSLog(LogLevel::debug, [] { return "❌ No match found in predefined AVError constants."; });
    char text[256];
    // Only the return value matters here: it is negative when no description exists for the code.
    // The text is not used.
    if (av_strerror(code, text, sizeof text) < 0)
        TSLog(LogLevel::debug, [] { return "⚠️ Could not resolve error string."; });
}

}  // namespace tessel
