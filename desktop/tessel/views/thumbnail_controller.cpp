#include "desktop/tessel/views/thumbnail_controller.h"

#include "desktop/tessel/engine/convert/pixel_buffer_image.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_codec.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace tessel {

namespace {

// Closes what one generation opened, whichever way it ends.
struct PeekResources {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    PeekResources() = default;
    PeekResources(const PeekResources&) = delete;
    PeekResources& operator=(const PeekResources&) = delete;
    ~PeekResources() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

TesselError peekOpenError(TesselErrorCode code, int result) {
    describeAVError(result);
    return makeError(code, result);
}

// The first frame the decoder gives after the seek; none when this point has to be given up.
bool decodeNextFrame(AVFormatContext* format, AVCodecContext* codec, int streamIndex, AVPacket* packet,
                     AVFrame* frame) {
    while (av_read_frame(format, packet) == 0) {
        if (packet->stream_index != streamIndex) {
            av_packet_unref(packet);
            continue;
        }
        const int sent = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        if (sent != 0) return false;
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0) return true;
        if (received != AVERROR(EAGAIN)) return false;
    }
    return false;
}

}  // namespace

ThumbnailController::ThumbnailController(int thumbnailCount) : m_thumbnailCount(thumbnailCount) {}

std::shared_ptr<ThumbnailControllerDelegate> ThumbnailController::delegate() const {
    std::lock_guard lock(m_delegateMutex);
    return m_delegate.lock();
}

void ThumbnailController::setDelegate(const std::shared_ptr<ThumbnailControllerDelegate>& delegate) {
    std::lock_guard lock(m_delegateMutex);
    m_delegate = delegate;
}

QFuture<std::vector<FFThumbnail>> ThumbnailController::generateThumbnail(const QUrl& url, int32_t thumbWidth) {
    return QtConcurrent::run([this, url, thumbWidth](QPromise<std::vector<FFThumbnail>>& promise) {
        try {
            promise.addResult(getPeeks(url, thumbWidth, [&promise] { return promise.isCanceled(); }));
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
}

int ThumbnailController::seekPoint(AVFormatContext* format, int streamIndex, int64_t timestamp, int) {
    return av_seek_frame(format, streamIndex, timestamp, AVSEEK_FLAG_BACKWARD);
}

std::vector<FFThumbnail> ThumbnailController::getPeeks(const QUrl& url, int32_t thumbWidth,
                                                       const std::function<bool()>& isCancelled) {
    // Checked before anything is opened: the schedule divides by the count and the size by the
    // decoder's width.
    if (m_thumbnailCount < 1) throw TesselError::withDescription("thumbnailCount must be at least 1");
    if (thumbWidth < 1) throw TesselError::withDescription("thumbWidth must be at least 1");

    const QByteArray name = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toUtf8();
    PeekResources resources;
    resources.format = avformat_alloc_context();
    if (!resources.format) throw TesselError(TesselErrorCode::formatCreate);
    if (const int result = avformat_open_input(&resources.format, name.constData(), nullptr, nullptr); result != 0)
        throw peekOpenError(TesselErrorCode::formatOpenInput, result);
    if (const int result = avformat_find_stream_info(resources.format, nullptr); result < 0)
        throw peekOpenError(TesselErrorCode::formatFindStreamInfo, result);

    AVStream* stream = nullptr;
    for (unsigned i = 0; i < resources.format->nb_streams; ++i) {
        AVStream* candidate = resources.format->streams[i];
        if (candidate && candidate->codecpar && candidate->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            stream = candidate;
            break;
        }
    }
    if (!stream) throw TesselError::withDescription("No video stream");
    const AVRational frameRate = stream->avg_frame_rate;
    if (frameRate.den == 0 || static_cast<double>(frameRate.num) / frameRate.den == 0)
        throw TesselError::withDescription("Avg frame rate = 0, ignore");
    // Without both there is no schedule of points to seek to.
    if (resources.format->duration == AV_NOPTS_VALUE || resources.format->duration <= 0)
        throw TesselError::withDescription("No duration to place thumbnails in");
    if (stream->start_time == AV_NOPTS_VALUE) throw TesselError::withDescription("No stream start time");

    resources.codec = createContext(stream->codecpar, nullptr);
    const int decoderWidth = resources.codec->width;
    const int64_t scaled = static_cast<int64_t>(resources.codec->height) * thumbWidth;
    if (decoderWidth <= 0) throw TesselError::withDescription("Decoder width = 0, ignore");
    if (scaled > std::numeric_limits<int32_t>::max() || scaled / decoderWidth < 1)
        throw TesselError::withDescription("Thumbnail height out of range");
    const int thumbHeight = static_cast<int>(scaled / decoderWidth);
    VideoSwresample converter(std::nullopt, thumbWidth, thumbHeight, 60, false);

    const int64_t duration = av_rescale_q(resources.format->duration, AVRational{1, AV_TIME_BASE}, stream->time_base);
    const int64_t interval = duration / m_thumbnailCount;
    resources.frame = av_frame_alloc();
    if (!resources.frame) throw TesselError::withDescription("can not av_frame_alloc");
    resources.packet = av_packet_alloc();
    if (!resources.packet) throw TesselError::withDescription("can not av_frame_alloc");

    std::vector<FFThumbnail> thumbnails;
    for (int i = 0; i < m_thumbnailCount; ++i) {
        if (isCancelled && isCancelled()) break;
        const int64_t timestamp = i * interval + stream->start_time;
        avcodec_flush_buffers(resources.codec);
        if (seekPoint(resources.format, stream->index, timestamp, i) != 0) break;
        avcodec_flush_buffers(resources.codec);
        if (!decodeNextFrame(resources.format, resources.codec, stream->index, resources.packet, resources.frame))
            continue;
        const std::shared_ptr<PixelBufferProtocol> picture = converter.transfer(*resources.frame);
        std::optional<QImage> image = picture ? toImage(*picture) : std::nullopt;
        const int64_t pts = resources.frame->best_effort_timestamp;
        av_frame_unref(resources.frame);
        if (!image) continue;
        const double time = static_cast<double>(pts) * stream->time_base.num / stream->time_base.den;
        thumbnails.push_back(FFThumbnail{std::move(*image), time});
        if (const std::shared_ptr<ThumbnailControllerDelegate> receiver = delegate())
            receiver->thumbnailsChanged(thumbnails, url, i);
    }
    converter.shutdown();
    return thumbnails;
}

}  // namespace tessel
