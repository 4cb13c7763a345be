/*
 * Translates FFmpeg channel layouts and the engine's audio formats into each other's terms, and
 * compares and describes layouts. Tags are found by channel mask, not by the layout's own order.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_audio.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/ffmpeg/channel_layout_map.h"

namespace tessel {

std::string description(const AVChannelLayout& layout) {
    char text[64] = {};
    // FFmpeg returns the size it needed, so a description over 63 characters is cut short, not
    // treated as a failure.
    if (av_channel_layout_describe(&layout, text, sizeof text) < 0) return {};
    return text;
}

std::optional<uint32_t> layoutTag(const AVChannelLayout& layout) {
    // The channels the layout holds as a mask, whatever its order (the union of a custom layout
    // holds a channel map, not a mask).
    const uint64_t mask = av_channel_layout_subset(&layout, UINT64_MAX);
    auto parts = [&] {
        return description(layout) + " order: " + std::to_string(static_cast<int>(layout.order)) +
               " mask: " + std::to_string(mask);
    };
    TSLog(LogLevel::debug, [&] { return "[audio] FFmepg AVChannelLayout: " + parts(); });
    // The whole mask has to be equal: stereo (front left 1 + front right 2 = 3) matches only an
    // entry of 3, not a larger layout that contains both channels.
    for (const auto& [tag, entryMask] : layoutMapTuple()) {
        if (entryMask == mask) return tag;
    }
    TSLog(LogLevel::warning,
          [&] { return "[audio] can not find AudioChannelLayoutTag FFmepg channelLayout: " + parts(); });
    return std::nullopt;
}

AVSampleFormat sampleFormat(const AudioFormat& format) {
    const bool interleaved = format.isInterleaved;
    switch (format.commonFormat) {
        case AudioFormat::CommonFormat::pcmFormatFloat64:
            return interleaved ? AV_SAMPLE_FMT_DBL : AV_SAMPLE_FMT_DBLP;
        case AudioFormat::CommonFormat::pcmFormatInt16:
            return interleaved ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_S16P;
        case AudioFormat::CommonFormat::pcmFormatInt32:
            return interleaved ? AV_SAMPLE_FMT_S32 : AV_SAMPLE_FMT_S32P;
        default:
            // Every common format without a case above, not just 32-bit float, ends up as float.
            return interleaved ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
    }
}

bool sameLayout(const AVChannelLayout& left, const AVChannelLayout& right) {
    // FFmpeg returns 1 for different layouts and a negative code for an invalid one; both count as
    // not the same.
    return av_channel_layout_compare(&left, &right) == 0;
}

}  // namespace tessel
