/*
 * Samples a video at evenly spaced times and writes the pictures as a GIF. generateGIF works out
 * the rising list of times and hands it to writeGIF on a worker, which pulls one picture at a time
 * from GIFFrameSampler and passes it to GIFCreator. The sampler seeks once and then only decodes
 * forward, so the times must not go back. A TesselError thrown on the way ends the loop and goes
 * to the completion.
 */
#include "desktop/tessel/views/generate_gif.h"

#include "desktop/tessel/engine/convert/pixel_buffer_image.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/views/gif_creator.h"
#include "desktop/tessel/views/video_frame_reader.h"

#include <QImage>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace tessel {

namespace {

// Times are asked at microsecond precision.
constexpr double kTimeEpsilon = 1e-6;

// The picture shown at each of a rising list of times: decodes forward from one seek, keeping
// the last picture that starts at or before the time asked.
class GIFFrameSampler {
public:
    explicit GIFFrameSampler(const QUrl& asset) : m_reader(asset) {
        m_reader.openDecoder();
        AVStream* stream = m_reader.stream();
        if (stream->start_time != AV_NOPTS_VALUE) m_start = stream->start_time * av_q2d(stream->time_base);
        // A known rate gives the length of the last picture, 25 per second making 0.04 s; without
        // one it stays 0.
        if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
            m_frameDuration = av_q2d(av_inv_q(stream->avg_frame_rate));
        m_shown = av_frame_alloc();
        m_next = av_frame_alloc();
        if (!m_shown || !m_next) throw TesselError::withDescription("can not av_frame_alloc");
    }
    ~GIFFrameSampler() {
        av_frame_free(&m_shown);
        av_frame_free(&m_next);
    }
    GIFFrameSampler(const GIFFrameSampler&) = delete;
    GIFFrameSampler& operator=(const GIFFrameSampler&) = delete;

    // Asset times count from 0 while stream timestamps count from start_time, so that is added
    // back: 2 s with a start of 0.5 s and a time base of 1/1000 gives 2500. The held pictures and
    // flags are not reset, so call this before the first imageAt.
    void seek(double time) {
        AVStream* stream = m_reader.stream();
        const int64_t target =
            static_cast<int64_t>(std::llround((time + m_start) / av_q2d(stream->time_base)));
        // A failed seek leaves the demuxer at the start, from where decoding forward still lands.
        av_seek_frame(m_reader.format(), stream->index, target, AVSEEK_FLAG_BACKWARD);
        m_reader.flush();
    }

    // The picture shown at `time` (seconds from the start of the asset); throws when there is none.
    QImage imageAt(double time) {
        // One picture is read ahead. With pictures at 0, 0.04 and 0.08 s and 0.05 s asked, the
        // loop stops with 0.04 in m_shown and 0.08 waiting in m_next, where the next call finds
        // it.
        while (!m_ended) {
            if (!m_hasNext && !(m_hasNext = m_reader.nextFrame(m_next))) {
                m_ended = true;
                break;
            }
            // Asked times are rounded to microseconds, so a picture starting at 1/3 s must still
            // count as started at 0.333333.
            if (assetTime(*m_next) > time + kTimeEpsilon) break;
            std::swap(m_shown, m_next);
            m_hasShown = true;
            m_hasNext = false;
            av_frame_unref(m_next);
        }
        // The last picture counts for its own duration: starting at 2 s and lasting 0.04 s, it
        // answers 2.03 but not 2.05.
        const bool pastTheEnd = m_ended && m_hasShown && time >= assetTime(*m_shown) + m_frameDuration;
        if (!m_hasShown || pastTheEnd)
            throw TesselError::withDescription("No picture at " + std::to_string(time) + " s");
        const std::shared_ptr<PixelBufferProtocol> picture = m_converter.transfer(*m_shown);
        std::optional<QImage> image = picture ? toImage(*picture) : std::nullopt;
        if (!image)
            throw TesselError::withDescription("Cannot convert the picture at " + std::to_string(time) +
                                               " s");
        return std::move(*image);
    }

private:
    double assetTime(const AVFrame& frame) const { return m_reader.seconds(frame) - m_start; }

    VideoFrameReader m_reader;
    VideoSwresample m_converter;
    double m_start = 0;
    double m_frameDuration = 0;
    AVFrame* m_shown = nullptr;
    AVFrame* m_next = nullptr;
    bool m_hasShown = false;
    bool m_hasNext = false;
    bool m_ended = false;
};

void writeGIF(const QUrl& asset, const std::vector<double>& times, const QUrl& savePath,
              const GIFProgress& progress, const GIFCompletion& completion) {
    const int count = static_cast<int>(times.size());
    try {
        // Lives inside the try block, so its destructor has run before the completion is called,
        // with an error or without.
        GIFCreator creator(savePath.toLocalFile(), count);
        if (!creator.isValid())
            throw TesselError::withDescription("Cannot create " + savePath.toLocalFile().toStdString());
        GIFFrameSampler sampler(asset);
        sampler.seek(times.front());
        for (int i = 0; i < count; ++i) {
            if (!creator.add(sampler.imageAt(times[i])))
                throw TesselError::withDescription("Generate Gif Failed!");
            // Reaches 1 before the GIF is finalised, so only the completion tells that the file is
            // ready.
            if (progress) progress(static_cast<double>(i + 1) / count);
        }
        if (!creator.finalize()) throw TesselError::withDescription("Generate Gif Failed!");
    } catch (const TesselError& error) {
        if (completion) completion(error);
        return;
    }
    if (completion) completion(std::nullopt);
}

}  // namespace

std::optional<int> gifFrameCount(double beginTime, double endTime, double interval) {
    if (!std::isfinite(beginTime) || !std::isfinite(endTime) || !std::isfinite(interval) || interval <= 0)
        return std::nullopt;
    if (endTime <= beginTime) return std::nullopt;
    // From 0 to 1 s every 0.3 s gives ceil(3.33) = 4 pictures, at 0, 0.3, 0.6 and 0.9.
    const double count = std::ceil((endTime - beginTime) / interval);
    // Checked while still a double: converting a value beyond int's range is undefined, and a tiny
    // span over a huge interval can underflow to 0.
    if (count < 1 || count > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(count);
}

QFuture<void> generateGIF(const QUrl& asset, double beginTime, double endTime, double interval,
                          const QUrl& savePath, GIFProgress progress, GIFCompletion completion) {
    const std::optional<int> count = gifFrameCount(beginTime, endTime, interval);
    if (!count) {
        if (completion)
            completion(TesselError::withDescription("No pictures to write between the times given"));
        return QtFuture::makeReadyFuture();
    }
    std::vector<double> times;
    // Each time is computed from beginTime, not from the one before, so rounding errors do not add
    // up.
    times.reserve(static_cast<size_t>(*count));
    // Whole microseconds, as the times are asked for.
    for (int i = 0; i < *count; ++i) times.push_back(std::round((beginTime + i * interval) * 1e6) / 1e6);
    return QtConcurrent::run(
        [asset, times = std::move(times), savePath, progress = std::move(progress),
         completion = std::move(completion)] { writeGIF(asset, times, savePath, progress, completion); });
}

}  // namespace tessel
