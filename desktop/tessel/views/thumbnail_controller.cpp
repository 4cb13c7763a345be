/*
 * Makes a row of small pictures spread evenly over a video. A request runs on a worker thread,
 * where the file is opened and checked, a schedule of points is worked out, and each point is
 * sought, decoded and scaled to the wanted width. The growing row goes to the delegate after each
 * new picture, and the finished row ends up in the future. Failed checks reach the caller through
 * that future as exceptions.
 */
#include "desktop/tessel/views/thumbnail_controller.h"

#include "desktop/tessel/engine/convert/pixel_buffer_image.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/views/video_frame_reader.h"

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

ThumbnailController::ThumbnailController(int thumbnailCount) : m_thumbnailCount(thumbnailCount) {}

// Locked because the worker reads the delegate while another thread may replace it. The caller
// gets a strong reference, so the delegate cannot die in the middle of a call, or null once it is
// gone.
std::shared_ptr<ThumbnailControllerDelegate> ThumbnailController::delegate() const {
    std::lock_guard lock(m_delegateMutex);
    return m_delegate.lock();
}

void ThumbnailController::setDelegate(const std::shared_ptr<ThumbnailControllerDelegate>& delegate) {
    std::lock_guard lock(m_delegateMutex);
    m_delegate = delegate;
}

QFuture<std::vector<FFThumbnail>> ThumbnailController::generateThumbnail(const QUrl& url,
                                                                         int32_t thumbWidth) {
    // The task keeps a bare `this`, so the controller must live until the future has finished.
    return QtConcurrent::run([this, url, thumbWidth](QPromise<std::vector<FFThumbnail>>& promise) {
        try {
            promise.addResult(getPeeks(url, thumbWidth, [&promise] { return promise.isCanceled(); }));
        } catch (...) {
            // Carries an exception of whatever type over to the future, which rethrows it to
            // whoever asks for the result.
            promise.setException(std::current_exception());
        }
    });
}

int ThumbnailController::seekPoint(AVFormatContext* format, int streamIndex, int64_t timestamp, int) {
    // Backward seeking lands on a keyframe at or before the timestamp, so a picture can be earlier
    // than its point. The last argument, the point's index, is not used here.
    return av_seek_frame(format, streamIndex, timestamp, AVSEEK_FLAG_BACKWARD);
}

std::vector<FFThumbnail> ThumbnailController::getPeeks(const QUrl& url, int32_t thumbWidth,
                                                       const std::function<bool()>& isCancelled) {
    // Checked before anything is opened: the schedule divides by the count and the size by the
    // decoder's width.
    if (m_thumbnailCount < 1) throw TesselError::withDescription("thumbnailCount must be at least 1");
    if (thumbWidth < 1) throw TesselError::withDescription("thumbWidth must be at least 1");

    VideoFrameReader reader(url);
    AVFormatContext* format = reader.format();
    AVStream* stream = reader.stream();
    const AVRational frameRate = stream->avg_frame_rate;
    if (frameRate.den == 0 || static_cast<double>(frameRate.num) / frameRate.den == 0)
        throw TesselError::withDescription("Avg frame rate = 0, ignore");
    // Without both there is no schedule of points to seek to.
    if (format->duration == AV_NOPTS_VALUE || format->duration <= 0)
        throw TesselError::withDescription("No duration to place thumbnails in");
    if (stream->start_time == AV_NOPTS_VALUE) throw TesselError::withDescription("No stream start time");

    reader.openDecoder();
    const int decoderWidth = reader.decoder()->width;
    if (decoderWidth <= 0) throw TesselError::withDescription("Decoder width = 0, ignore");
    // Keeps the aspect ratio: 1920x1080 at width 240 gives 1080 * 240 / 1920 = 135. The product is
    // taken in 64 bits and must itself fit 32, and a height that rounds down to 0 is refused.
    const int64_t scaled = static_cast<int64_t>(reader.decoder()->height) * thumbWidth;
    if (scaled > std::numeric_limits<int32_t>::max() || scaled / decoderWidth < 1)
        throw TesselError::withDescription("Thumbnail height out of range");
    VideoSwresample converter(std::nullopt, thumbWidth, static_cast<int>(scaled / decoderWidth), 60, false);

    // Seeking counts in the stream's time base, so the container's duration is converted first.
    // With 100 s, a base of 1/1000 and 4 thumbnails, the interval is 25000 and the points lie 0,
    // 25, 50 and 75 s after the stream's start; the end is not a point.
    const int64_t duration = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, stream->time_base);
    const int64_t interval = duration / m_thumbnailCount;
    AVFrame* frame = av_frame_alloc();
    if (!frame) throw TesselError::withDescription("can not av_frame_alloc");

    std::vector<FFThumbnail> thumbnails;
    for (int i = 0; i < m_thumbnailCount; ++i) {
        // Cancelling is noticed only between points, and a failed seek ends the row too; both keep
        // what was gathered so far.
        if (isCancelled && isCancelled()) break;
        reader.flush();
        if (seekPoint(format, stream->index, i * interval + stream->start_time, i) != 0) break;
        reader.flush();
        // A point whose picture cannot be had is left out; the row goes on.
        if (!reader.nextFrame(frame)) continue;
        const std::shared_ptr<PixelBufferProtocol> picture = converter.transfer(*frame);
        std::optional<QImage> image = picture ? toImage(*picture) : std::nullopt;
        // Read before the unref below, which clears the frame for reuse at the next point.
        const double time = reader.seconds(*frame);
        av_frame_unref(frame);
        if (!image) continue;
        thumbnails.push_back(FFThumbnail{std::move(*image), time});
        // The delegate is called on the worker thread, after the mutex is released, so it may call
        // `setDelegate` itself. Skipped points make `i` run ahead of the row's size.
        if (const std::shared_ptr<ThumbnailControllerDelegate> receiver = delegate())
            receiver->thumbnailsChanged(thumbnails, url, i);
    }
    converter.shutdown();
    av_frame_free(&frame);
    return thumbnails;
}

}  // namespace tessel
