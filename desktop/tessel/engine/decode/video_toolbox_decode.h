#pragma once

#include "desktop/tessel/engine/decode/decode_protocol.h"

#include <cstdint>
#include <memory>
#include <set>

struct AVFrame;
struct AVPacket;

namespace tessel {

class DecompressionSession;
class TSOptions;
class VideoSwresample;

// The hardware video decoder: decodes a stream through its VA-API session and hands the pictures
// on as NV12 or P010 frames. A failing key packet is reported, so the track decodes it (and the
// rest of the stream) in software; a failing other packet yields no frame and the session is
// made again before the next one. Timestamps go on across a restart of the stream's timestamps.
// Used on one thread (the track's decode thread, or the read thread of a synchronous track).
class VideoToolboxDecode final : public DecodeProtocol {
public:
    VideoToolboxDecode(TSOptions* options, std::unique_ptr<DecompressionSession> session);
    ~VideoToolboxDecode() override;
    VideoToolboxDecode(const VideoToolboxDecode&) = delete;
    VideoToolboxDecode& operator=(const VideoToolboxDecode&) = delete;

    void decode() override;
    void decodeFrame(const std::shared_ptr<Packet>& packet,
                     const std::function<void(DecodeResult)>& completionHandler) override;
    void doFlushCodec() override;
    void shutdown() override;
    bool fallsBackToSoftware() const override { return true; }

    int64_t startTime() const { return m_startTime; }
    int64_t lastPosition() const { return m_lastPosition; }
    bool needReconfig() const { return m_needReconfig; }

private:
    void resetTiming();
    // What a failing status does: a key packet reports it, another packet renews the session.
    void sessionFailed(bool keyPacket, int status,
                       const std::function<void(DecodeResult)>& completionHandler);
    void report(const std::function<void(DecodeResult)>& completionHandler);

    TSOptions* m_options;
    std::unique_ptr<DecompressionSession> m_session;
    int64_t m_startTime = 0;
    int64_t m_lastPosition = 0;
    bool m_needReconfig = false;
    // Times of key packets that restart the stream's timestamps, until their frame comes out.
    std::set<int64_t> m_restarts;
    AVFrame* m_frame;
    AVPacket* m_sent;
    std::unique_ptr<VideoSwresample> m_frameChange;
};

}  // namespace tessel
