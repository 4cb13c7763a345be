#pragma once

#include "desktop/tessel/engine/decode/decode_protocol.h"

#include <cstdint>
#include <memory>
#include <optional>

struct AVCodecContext;
struct AVFrame;

namespace tessel {

class FFmpegAssetTrack;
class FrameChange;
class MEFilter;
class TSOptions;
struct EDRMetaData;

// The software decoder of audio and video streams: feeds packets to FFmpeg, passes every decoded
// frame through the stream's filter graph and converter, stamps it with time, size and position
// and hands it to the track buffer. Finds the closed captions carried in video. Used on one
// thread (the track's decode thread, or the read thread of a synchronous track).
class FFmpegDecode final : public DecodeProtocol {
public:
    FFmpegDecode(std::shared_ptr<FFmpegAssetTrack> assetTrack, TSOptions* options);
    ~FFmpegDecode() override;
    FFmpegDecode(const FFmpegDecode&) = delete;
    FFmpegDecode& operator=(const FFmpegDecode&) = delete;

    void decode() override;
    void decodeFrame(const std::shared_ptr<Packet>& packet,
                     const std::function<void(DecodeResult)>& completionHandler) override;
    void doFlushCodec() override;
    void shutdown() override;
    std::optional<TesselError> openError() const override { return m_openError; }

    bool hasCodecContext() const { return m_codecContext != nullptr; }
    const MEFilter& filter() const { return *m_filter; }

private:
    void readSideData(const Packet& packet, std::optional<EDRMetaData>& metadata);
    void convert(const Packet& packet, AVFrame* frame, const std::optional<EDRMetaData>& metadata,
                 const std::function<void(DecodeResult)>& completionHandler);

    std::shared_ptr<FFmpegAssetTrack> m_assetTrack;
    TSOptions* m_options;
    AVFrame* m_coreFrame;
    AVCodecContext* m_codecContext = nullptr;
    std::optional<TesselError> m_openError;
    int64_t m_bestEffortTimestamp = 0;
    std::unique_ptr<FrameChange> m_frameChange;
    std::unique_ptr<MEFilter> m_filter;
};

}  // namespace tessel
