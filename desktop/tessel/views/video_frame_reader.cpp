/*
 * Opens a media file with FFmpeg, picks its first video stream and decodes that stream one picture
 * at a time. The constructor opens the demuxer and the packet; openDecoder must follow before
 * nextFrame can give anything. After moving the demuxer's position, call flush so that the decoder
 * drops old pictures and reading can resume.
 */
#include "desktop/tessel/views/video_frame_reader.h"

#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_codec.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"

#include <QByteArray>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace tessel {

namespace {

TesselError readerOpenError(TesselErrorCode code, int result) {
    describeAVError(result);
    return makeError(code, result);
}

}  // namespace

VideoFrameReader::VideoFrameReader(const QUrl& url) {
    const QByteArray name = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toUtf8();
    m_format = avformat_alloc_context();
    if (!m_format) throw TesselError(TesselErrorCode::formatCreate);
    // On failure the demuxer frees the context itself.
    if (const int result = avformat_open_input(&m_format, name.constData(), nullptr, nullptr); result != 0)
        throw readerOpenError(TesselErrorCode::formatOpenInput, result);
    // A constructor that throws runs no destructor, so the context opened above is closed here.
    // The packet is the last thing acquired, so nothing else needs freeing.
    try {
        if (const int result = avformat_find_stream_info(m_format, nullptr); result < 0)
            throw readerOpenError(TesselErrorCode::formatFindStreamInfo, result);
        for (unsigned i = 0; i < m_format->nb_streams && !m_stream; ++i) {
            AVStream* candidate = m_format->streams[i];
            if (candidate && candidate->codecpar && candidate->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                m_stream = candidate;
        }
        if (!m_stream) throw TesselError::withDescription("No video stream");
        m_packet = av_packet_alloc();
        if (!m_packet) throw TesselError(TesselErrorCode::formatCreate);
    } catch (...) {
        avformat_close_input(&m_format);
        throw;
    }
}

VideoFrameReader::~VideoFrameReader() {
    av_packet_free(&m_packet);
    avcodec_free_context(&m_decoder);
    avformat_close_input(&m_format);
}

void VideoFrameReader::openDecoder() {
    if (!m_decoder) m_decoder = createContext(m_stream->codecpar, nullptr);
}

void VideoFrameReader::flush() {
    if (m_decoder) avcodec_flush_buffers(m_decoder);
    // Without this, a reader that had reached the end would go on returning false after a seek
    // back.
    m_draining = false;
}

bool VideoFrameReader::nextFrame(AVFrame* frame) {
    if (!m_decoder) return false;
    for (;;) {
        const int received = avcodec_receive_frame(m_decoder, frame);
        if (received == 0) return true;
        // EAGAIN means the decoder wants more input. While draining there is none left to give,
        // and other results are the end or an error.
        if (received != AVERROR(EAGAIN) || m_draining) return false;
        const int read = av_read_frame(m_format, m_packet);
        if (read < 0) {
            // The end: what the decoder still holds comes out.
            m_draining = true;
            if (avcodec_send_packet(m_decoder, nullptr) != 0) return false;
            continue;
        }
        if (m_packet->stream_index != m_stream->index) {
            av_packet_unref(m_packet);
            continue;
        }
        const int sent = avcodec_send_packet(m_decoder, m_packet);
        // The decoder holds its own reference to the data, so the packet can be emptied at once
        // and reused for the next read.
        av_packet_unref(m_packet);
        if (sent != 0) return false;
    }
}

double VideoFrameReader::seconds(const AVFrame& frame) const {
    // Takes the decoder's estimated timestamp where there is one. With a time base of 1/30000, a
    // timestamp of 90000 gives 3.0 seconds.
    const int64_t pts =
        frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    return static_cast<double>(pts) * m_stream->time_base.num / m_stream->time_base.den;
}

}  // namespace tessel
