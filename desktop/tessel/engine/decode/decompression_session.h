#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace tessel {

class FFmpegAssetTrack;
class TSOptions;

// The hardware decoder of one video stream: the stream's FFmpeg decoder opened on a VA-API device
// of a DRM render node. Pictures leave it still on the device; the frame converter brings them
// down to memory (NV12 or P010).
class DecompressionSession {
public:
    using Maker = std::function<std::unique_ptr<DecompressionSession>(
        const std::shared_ptr<FFmpegAssetTrack>&, TSOptions*)>;

    // None when the stream's pixel format has no hardware surface format, its decoder cannot
    // decode on VA-API, no render node opens as a VA-API device, or the decoder does not open.
    static std::unique_ptr<DecompressionSession> make(const std::shared_ptr<FFmpegAssetTrack>& assetTrack,
                                                      TSOptions* options);
    // Puts `maker` in the device's place for every later `make`; an empty one restores the
    // device. Lets the decoding rules run where the machine has no device.
    static void setMaker(Maker maker);
    // The render nodes ("renderD…") of `directory`, in name order.
    static std::vector<std::string> renderNodes(const std::string& directory = "/dev/dri");

    virtual ~DecompressionSession();
    DecompressionSession(const DecompressionSession&) = delete;
    DecompressionSession& operator=(const DecompressionSession&) = delete;

    // avcodec_send_packet's result; no packet drains the decoder.
    virtual int send(const AVPacket* packet);
    // avcodec_receive_frame's result.
    virtual int receive(AVFrame* frame);
    // Drops the pictures held inside the decoder.
    virtual void flush();
    // Lets go of the decoder and its device; a session is not used again after this.
    void invalidate();

    const std::shared_ptr<FFmpegAssetTrack>& assetTrack() const { return m_assetTrack; }

protected:
    // Takes `context` over (none for a session that decodes by other means).
    DecompressionSession(std::shared_ptr<FFmpegAssetTrack> assetTrack, AVCodecContext* context);

private:
    std::shared_ptr<FFmpegAssetTrack> m_assetTrack;
    AVCodecContext* m_context;
};

}  // namespace tessel
