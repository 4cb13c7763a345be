#pragma once

#include "desktop/tessel/engine/core/timebase.h"
#include "desktop/tessel/engine/decode/decode_protocol.h"
#include "desktop/tessel/subtitles/ass_parse.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AVCodecContext;
struct AVSubtitle;

namespace tessel {

class FFmpegAssetTrack;
class TSOptions;

// The decoder of one embedded subtitle stream: FFmpeg decodes each packet, and its rectangles
// become timed parts: text, ASS events (styled by the stream's own header) and one picture for
// all bitmaps. Runs on the thread that feeds the stream (the read thread). A stream whose codec
// cannot be opened is logged and its packets are ignored.
class SubtitleDecode final : public DecodeProtocol {
public:
    SubtitleDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack, const TSOptions* options);
    ~SubtitleDecode() override;
    SubtitleDecode(const SubtitleDecode&) = delete;
    SubtitleDecode& operator=(const SubtitleDecode&) = delete;

    void decode() override {}
    // Hands out one frame per part of the packet's subtitle; never an error.
    void decodeFrame(const std::shared_ptr<Packet>& packet,
                     const std::function<void(DecodeResult)>& completionHandler) override;
    void doFlushCodec() override {}
    void shutdown() override;

    bool hasCodecContext() const { return m_codecContext != nullptr; }
    const AssParse& assParse() const { return m_assParse; }

    // The start and end of a subtitle's parts, in seconds: the packet's position plus the
    // subtitle's start delay, less the stream's start when that lies before; an end display
    // time of all ones (or a span of 0) takes the packet's duration, and none at all gives an
    // open end (+infinity). An end before the start counts as no span.
    struct Span {
        double start;
        double end;
    };
    static Span span(double position, uint32_t startDisplayTime, uint32_t endDisplayTime,
                     double packetDuration, double streamStart);

    // The parts of one decoded subtitle (times not yet set): ASS events in rectangle order, then
    // one picture of every bitmap, then the texts joined; one empty part when nothing is left.
    std::vector<SubtitlePartPtr> parts(const AVSubtitle& subtitle);

private:
    AVCodecContext* m_codecContext = nullptr;
    AVSubtitle* m_subtitle = nullptr;
    double m_startTime = 0;
    Timebase m_timebase;
    AssParse m_assParse;
};

}  // namespace tessel
