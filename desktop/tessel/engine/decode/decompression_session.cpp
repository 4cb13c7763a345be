/*
 * Opens a video stream's FFmpeg decoder on a VA-API device and wraps it as a session that takes
 * packets and gives back frames. An installed maker decides first; without one, make() checks the
 * stream's pixel format, the codec's hardware configurations, the device and the decoder in turn,
 * and gives null at the first that fails. A session owns its codec context until invalidate(),
 * after which send() and receive() answer AVERROR(EINVAL). The maker is shared by the whole
 * process and guarded by one mutex.
 */
#include "desktop/tessel/engine/decode/decompression_session.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/hwcontext.h>
}

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace tessel {

namespace {

// A function-local static is built on first use, so it is ready even for a call made while other
// static objects are still being constructed.
std::mutex& makerMutex() {
    static std::mutex mutex;
    return mutex;
}

DecompressionSession::Maker& installedMaker() {
    static DecompressionSession::Maker maker;
    return maker;
}

// Pixel formats VA-API decodes into surfaces that come down as NV12 (8 bits) or P010 (10 bits).
bool hasSurfaceFormat(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUV420P10LE;
}

// Walks the codec's hardware configurations until FFmpeg returns null. Only the device-context
// method counts, because make() has a device to offer and no frames context.
bool decodesOnVaapi(const AVCodec* decoder) {
    for (int i = 0; const AVCodecHWConfig* config = avcodec_get_hw_config(decoder, i); ++i) {
        if (config->device_type == AV_HWDEVICE_TYPE_VAAPI &&
            (config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX))
            return true;
    }
    return false;
}

// The first render node that opens as a VA-API device.
AVBufferRef* openDevice() {
    for (const std::string& node : DecompressionSession::renderNodes()) {
        // The caller owns the returned reference and has to unref it.
        AVBufferRef* device = nullptr;
        if (av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, node.c_str(), nullptr, 0) == 0) {
            TSLog(LogLevel::debug, [&] { return "VA-API device opened on " + node; });
            return device;
        }
    }
    TSLog(LogLevel::info, [] { return "no VA-API device: decoding in software"; });
    return nullptr;
}

}  // namespace

std::vector<std::string> DecompressionSession::renderNodes(const std::string& directory) {
    std::vector<std::string> nodes;
    std::error_code error;
    // With the error code passed, a directory that is missing or cannot be opened gives an empty
    // list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) nodes.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes openDevice() try renderD128 before renderD129
    // on every run.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

void DecompressionSession::setMaker(Maker maker) {
    std::lock_guard lock(makerMutex());
    installedMaker() = std::move(maker);
}

std::unique_ptr<DecompressionSession> DecompressionSession::make(
    const std::shared_ptr<FFmpegAssetTrack>& assetTrack, TSOptions* options) {
    {
        std::lock_guard lock(makerMutex());
        // The maker runs with the mutex held, so it must not call make() or setMaker() itself. Its
        // answer is final: a null from it does not lead on to the device.
        if (installedMaker()) return installedMaker()(assetTrack, options);
    }
    const AVCodecParameters* parameters = assetTrack ? assetTrack->codecpar() : nullptr;
    if (!parameters || parameters->codec_type != AVMEDIA_TYPE_VIDEO || !hasSurfaceFormat(parameters->format))
        return nullptr;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder || !decodesOnVaapi(decoder)) return nullptr;
    AVBufferRef* device = openDevice();
    if (!device) return nullptr;
    AVCodecContext* context = nullptr;
    try {
        // The exception is caught here so that the device reference below is released on failure
        // too.
        context = createContext(parameters, options, device);
    } catch (const TesselError& error) {
        TSLog(LogLevel::warning, [&] { return "VA-API decoder: " + error.localizedDescription(); });
    }
    // The context keeps its own reference to the device.
    av_buffer_unref(&device);
    if (!context) return nullptr;
    context->pkt_timebase = toRational(assetTrack->timebase());
    context->time_base = toRational(assetTrack->timebase());
    return std::unique_ptr<DecompressionSession>(new DecompressionSession(assetTrack, context));
}

DecompressionSession::DecompressionSession(std::shared_ptr<FFmpegAssetTrack> assetTrack,
                                           AVCodecContext* context)
    : m_assetTrack(std::move(assetTrack)), m_context(context) {}

DecompressionSession::~DecompressionSession() { invalidate(); }

int DecompressionSession::send(const AVPacket* packet) {
    return m_context ? avcodec_send_packet(m_context, packet) : AVERROR(EINVAL);
}

int DecompressionSession::receive(AVFrame* frame) {
    return m_context ? avcodec_receive_frame(m_context, frame) : AVERROR(EINVAL);
}

void DecompressionSession::flush() {
    if (m_context) avcodec_flush_buffers(m_context);
}

// FFmpeg sets the pointer to null and accepts a null one, so the destructor can run this again
// after an explicit call.
void DecompressionSession::invalidate() { avcodec_free_context(&m_context); }

}  // namespace tessel
