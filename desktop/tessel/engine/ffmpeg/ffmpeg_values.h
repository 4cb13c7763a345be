#pragma once

// Colour, pixel and codec values of FFmpeg in the engine's terms, and the comparisons of FFmpeg's
// plain structs (kept out of the global namespace, where they would meet everyone's).

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessel {

std::optional<std::string_view> colorPrimaries(AVColorPrimaries value);
std::optional<std::string_view> transferFunction(AVColorTransferCharacteristic value);
std::optional<std::string_view> ycbcrMatrix(AVColorSpace value);
std::optional<std::string_view> chroma(AVChromaLocation value);

uint8_t planeCount(AVPixelFormat format);
// The format to convert to when `format` has no pixel-buffer equivalent.
AVPixelFormat bestPixelFormat(AVPixelFormat format);
// The pixel-buffer type (four-character code or number) of `format`, none when there is none.
std::optional<uint32_t> osType(AVPixelFormat format, bool fullRange);
// The media subtype (four-character code) of a codec, 0 when there is none.
uint32_t mediaSubType(AVCodecID codec);

// Rationals are equal when they name the same number (1/2 equals 2/4).
bool sameRational(const AVRational& left, const AVRational& right);
// Equal when a filter graph built for one fits the other: format, size, sample aspect ratio,
// sample rate and channel layout.
bool sameFilterInput(const AVBufferSrcParameters& left, const AVBufferSrcParameters& right);

}  // namespace tessel
