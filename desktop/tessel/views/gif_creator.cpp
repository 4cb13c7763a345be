/*
 * Encodes pictures one by one into a GIF through libavcodec and libavformat. The constructor opens
 * only the file; the first add fixes the size, opens the encoder and writes the header through
 * start, so finalize fails unless a picture came before. Each add turns its picture into a
 * 256-colour frame, sends it to the encoder and lets writePackets pass the result to the muxer.
 * m_output, m_headerWritten and m_finalized tell how far the file has come and which calls are
 * still accepted.
 */
#include "desktop/tessel/views/gif_creator.h"

#include <QFile>
#include <QVector>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace tessel {

namespace {

// The palette of an indexed frame always has this many entries.
constexpr int kPaletteSize = 256;

}  // namespace

// m_output is left null on each failure here, which is what isValid tests and what makes add and
// finalize refuse.
GIFCreator::GIFCreator(const QString& savePath, int imagesCount)
    : m_savePath(savePath), m_imagesCount(imagesCount) {
    QFile::remove(savePath);
    const QByteArray path = savePath.toUtf8();
    if (avformat_alloc_output_context2(&m_output, nullptr, "gif", path.constData()) < 0 || !m_output) {
        m_output = nullptr;
        return;
    }
    // 0: repeat forever.
    av_opt_set_int(m_output->priv_data, "loop", 0, 0);
    // A picture's delay comes from the start of the next one; the last has none, so its delay is
    // given here.
    av_opt_set_int(m_output->priv_data, "final_delay", kDelayTime, 0);
    if (avio_open(&m_output->pb, path.constData(), AVIO_FLAG_WRITE) < 0) {
        avformat_free_context(m_output);
        m_output = nullptr;
    }
}

GIFCreator::~GIFCreator() {
    const bool complete = m_finalized;
    close();
    if (!complete) QFile::remove(m_savePath);
}

void GIFCreator::close() {
    avcodec_free_context(&m_encoder);
    if (m_output) {
        // The muxer frees the picture it holds back only in its trailer; the file goes anyway.
        if (m_headerWritten && !m_finalized) av_write_trailer(m_output);
        avio_closep(&m_output->pb);
        avformat_free_context(m_output);
        m_output = nullptr;
    }
}

bool GIFCreator::start(const QSize& size) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_GIF);
    if (!codec) return false;
    m_encoder = avcodec_alloc_context3(codec);
    m_stream = avformat_new_stream(m_output, nullptr);
    if (!m_encoder || !m_stream) return false;
    m_encoder->width = size.width();
    m_encoder->height = size.height();
    m_encoder->pix_fmt = AV_PIX_FMT_PAL8;
    // Timestamps count centiseconds, the unit of kDelayTime: pictures start at 0, 25, 50.
    m_encoder->time_base = AVRational{1, 100};
    if (avcodec_open2(m_encoder, codec, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(m_stream->codecpar, m_encoder) < 0) return false;
    // Only a request: writing the header may change the stream's time base, which is why
    // writePackets rescales.
    m_stream->time_base = m_encoder->time_base;
    m_headerWritten = avformat_write_header(m_output, nullptr) >= 0;
    return m_headerWritten;
}

bool GIFCreator::writePackets() {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return false;
    bool written = true;
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, packet);
        // EAGAIN asks for another picture and EOF ends a flush: both mean that the waiting packets
        // are out, not a failure.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) break;
        if (received < 0) {
            written = false;
            break;
        }
        packet->duration = kDelayTime;
        av_packet_rescale_ts(packet, m_encoder->time_base, m_stream->time_base);
        packet->stream_index = m_stream->index;
        // Takes over the packet's data and leaves it blank, so the same packet serves the next
        // round.
        if (av_interleaved_write_frame(m_output, packet) < 0) {
            written = false;
            break;
        }
    }
    av_packet_free(&packet);
    return written;
}

bool GIFCreator::add(const QImage& image) {
    if (!m_output || m_finalized || image.isNull()) return false;
    if (!m_firstImage) {
        m_firstImage = image;
        if (!start(image.size())) return false;
    }
    // After a failed start m_firstImage stays set, so later calls skip start and are refused here.
    if (!m_headerWritten) return false;
    const QSize size(m_encoder->width, m_encoder->height);
    const QImage scaled =
        image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage indexed =
        scaled.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    AVFrame* frame = av_frame_alloc();
    if (!frame) return false;
    frame->format = AV_PIX_FMT_PAL8;
    frame->width = size.width();
    frame->height = size.height();
    frame->pts = static_cast<int64_t>(m_added) * kDelayTime;
    bool encoded = av_frame_get_buffer(frame, 0) >= 0;
    if (encoded) {
        // Copied row by row, since both sides may pad a row beyond its width.
        for (int row = 0; row < size.height(); ++row)
            std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(row) * frame->linesize[0],
                        indexed.constScanLine(row), static_cast<size_t>(size.width()));
        // Unused entries stay opaque, so that none of them reads as the transparent colour.
        QVector<QRgb> table = indexed.colorTable();
        // A shorter table is topped up with black: 10 entries get 246 more.
        table.resize(kPaletteSize, qRgb(0, 0, 0));
        auto* palette = reinterpret_cast<uint32_t*>(frame->data[1]);
        for (int i = 0; i < kPaletteSize; ++i) palette[i] = table[i] | 0xff000000u;
        encoded = avcodec_send_frame(m_encoder, frame) >= 0 && writePackets();
    }
    av_frame_free(&frame);
    if (encoded) ++m_added;
    return encoded;
}

bool GIFCreator::finalize() {
    if (!m_output || m_finalized || !m_headerWritten) return false;
    // A null picture ends the stream, so the encoder hands out what it still holds until EOF.
    const bool flushed = avcodec_send_frame(m_encoder, nullptr) >= 0 && writePackets();
    const bool trailer = av_write_trailer(m_output) >= 0;
    const bool closed = avio_closep(&m_output->pb) >= 0;
    m_finalized = flushed && trailer && closed;
    return m_finalized;
}

}  // namespace tessel
