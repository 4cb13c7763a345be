/*
 * Turns FFmpeg error codes into values that carry their text, and defines the named errors from
 * one table. Each table line expands to an accessor with its own constant, which goes through the
 * same constructor as an error built from a code at run time.
 */
#include "desktop/tessel/engine/core/av_error.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

namespace tessel {

// FFmpeg writes a generic text for a code it doesn't know, so the result needs no check. A text
// longer than the buffer is cut to 63 characters and stays terminated.
AVError::AVError(int32_t errorCode) : code(errorCode) {
    char text[64] = {};
    av_strerror(errorCode, text, sizeof text);
    message = text;
}

// The static is initialised once, on the first call, even when several threads make it together;
// the reference stays good until the program's statics are destroyed.
#define TESSEL_AV_ERROR(name, value)       \
    const AVError& AVError::name() {       \
        static const AVError error(value); \
        return error;                      \
    }

// `AVERROR` negates an errno value, as FFmpeg reports failures as negative numbers: an `EAGAIN` of
// 11 becomes -11.
TESSEL_AV_ERROR(tryAgain, AVERROR(EAGAIN))
TESSEL_AV_ERROR(invalidArgument, AVERROR(EINVAL))
TESSEL_AV_ERROR(outOfMemory, AVERROR(ENOMEM))
TESSEL_AV_ERROR(outOfRange, AVERROR(ERANGE))
TESSEL_AV_ERROR(invalidValue, AVERROR(EINVAL))
TESSEL_AV_ERROR(noSystem, AVERROR(ENOSYS))
TESSEL_AV_ERROR(bitstreamFilterNotFound, AVERROR_BSF_NOT_FOUND)
TESSEL_AV_ERROR(bug, AVERROR_BUG)
TESSEL_AV_ERROR(bufferTooSmall, AVERROR_BUFFER_TOO_SMALL)
TESSEL_AV_ERROR(decoderNotFound, AVERROR_DECODER_NOT_FOUND)
TESSEL_AV_ERROR(demuxerNotFound, AVERROR_DEMUXER_NOT_FOUND)
TESSEL_AV_ERROR(encoderNotFound, AVERROR_ENCODER_NOT_FOUND)
TESSEL_AV_ERROR(eof, AVERROR_EOF)
TESSEL_AV_ERROR(exit, AVERROR_EXIT)
TESSEL_AV_ERROR(external, AVERROR_EXTERNAL)
TESSEL_AV_ERROR(filterNotFound, AVERROR_FILTER_NOT_FOUND)
TESSEL_AV_ERROR(invalidData, AVERROR_INVALIDDATA)
TESSEL_AV_ERROR(muxerNotFound, AVERROR_MUXER_NOT_FOUND)
TESSEL_AV_ERROR(optionNotFound, AVERROR_OPTION_NOT_FOUND)
TESSEL_AV_ERROR(patchWelcome, AVERROR_PATCHWELCOME)
TESSEL_AV_ERROR(protocolNotFound, AVERROR_PROTOCOL_NOT_FOUND)
TESSEL_AV_ERROR(streamNotFound, AVERROR_STREAM_NOT_FOUND)
TESSEL_AV_ERROR(bug2, AVERROR_BUG2)
TESSEL_AV_ERROR(unknown, AVERROR_UNKNOWN)
TESSEL_AV_ERROR(experimental, AVERROR_EXPERIMENTAL)
TESSEL_AV_ERROR(inputChanged, AVERROR_INPUT_CHANGED)
TESSEL_AV_ERROR(outputChanged, AVERROR_OUTPUT_CHANGED)
TESSEL_AV_ERROR(httpBadRequest, AVERROR_HTTP_BAD_REQUEST)
TESSEL_AV_ERROR(httpUnauthorized, AVERROR_HTTP_UNAUTHORIZED)
TESSEL_AV_ERROR(httpForbidden, AVERROR_HTTP_FORBIDDEN)
TESSEL_AV_ERROR(httpNotFound, AVERROR_HTTP_NOT_FOUND)
TESSEL_AV_ERROR(httpOther4xx, AVERROR_HTTP_OTHER_4XX)
TESSEL_AV_ERROR(httpServerError, AVERROR_HTTP_SERVER_ERROR)

#undef TESSEL_AV_ERROR

}  // namespace tessel
