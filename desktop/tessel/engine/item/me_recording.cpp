/*
 * Copies packets of an open input into an output file as they were read, without decoding. A start
 * or stop waits in m_request under a mutex until applyRequests() takes it, ends the running
 * recording and opens the new one if asked. start() builds the output streams, two index maps and
 * the header, write() sends mapped packets through them, and stop() finishes the file and clears
 * that state. m_outputPacket is allocated only once the header is written, so it also tells
 * write() that packets may go in and stop() that a trailer is due.
 */
#include "desktop/tessel/engine/item/me_recording.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <string>

namespace tessel {

namespace {
// Whether packets of `other` can go into a stream made with the parameters of `made`.
bool sameCodecParameters(const AVCodecParameters& made, const AVCodecParameters& other) {
    // The sizes are compared before the bytes, so memcmp stays within both buffers, and with size
    // 0 the extradata pointers, which may be null, are not read.
    return made.codec_type == other.codec_type && made.codec_id == other.codec_id &&
           made.width == other.width && made.height == other.height &&
           made.sample_rate == other.sample_rate &&
           av_channel_layout_compare(&made.ch_layout, &other.ch_layout) == 0 &&
           made.extradata_size == other.extradata_size &&
           (made.extradata_size == 0 ||
            std::memcmp(made.extradata, other.extradata, made.extradata_size) == 0);
}
}  // namespace

MERecording::~MERecording() { stop(); }

void MERecording::requestStart(const QString& path) {
    std::lock_guard lock(m_requestMutex);
    m_request = std::optional<QString>(path);
}

void MERecording::requestStop() {
    std::lock_guard lock(m_requestMutex);
    // The outer optional says that a request exists, the inner one holds its path. A stop is
    // therefore a filled outer with an empty inner; assigning std::nullopt here would erase the
    // request instead.
    m_request = std::optional<QString>();
}

bool MERecording::hasRequest() const {
    std::lock_guard lock(m_requestMutex);
    return m_request.has_value();
}

void MERecording::applyRequests(const AVFormatContext* input) {
    // Before the input is open the request waits for it.
    if (!input) return;
    std::optional<std::optional<QString>> request;
    {
        std::lock_guard lock(m_requestMutex);
        // The swap takes the request exactly once and leaves the file work below outside the lock,
        // so a thread making a request does not wait for disk access.
        request.swap(m_request);
        if (m_closed) return;
    }
    if (!request) return;
    // A start needs this too: start() overwrites the context pointer and expects both maps to be
    // empty.
    stop();
    if (*request) start(input, **request);
}

void MERecording::close() {
    {
        std::lock_guard lock(m_requestMutex);
        m_closed = true;
        m_request.reset();
    }
    stop();
}

void MERecording::start(const AVFormatContext* input, const QString& path) {
    const std::string name = path.toStdString();
    AVFormatContext* output = nullptr;
    const int created = avformat_alloc_output_context2(&output, nullptr, nullptr, name.c_str());
    if (!output || !output->oformat) {
        TSLog(makeError(TesselErrorCode::formatOutputCreate, created));
        avformat_free_context(output);
        return;
    }
    const std::string formatName = output->oformat->name ? output->oformat->name : "";
    const bool isMP4 = formatName == "mp4" || formatName == "mov";
    // Stored before the remaining steps, so that the failure paths below can release everything
    // through stop().
    m_outputFormatCtx = output;
    int audioIndex = -1;
    int videoIndex = -1;
    int next = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO && type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        // One audio and one video stream: the selected track of each kind delivers into it.
        int* shared = type == AVMEDIA_TYPE_AUDIO   ? &audioIndex
                      : type == AVMEDIA_TYPE_VIDEO ? &videoIndex
                                                   : nullptr;
        // With input streams video 0, audio 1, audio 2 and subtitle 3, the mapping becomes 0→0,
        // 1→1, 2→1, 3→2, and m_streamSource keeps 1 as the origin of output 1.
        if (shared && *shared >= 0) {
            m_streamMapping[static_cast<int>(i)] = *shared;
            continue;
        }
        AVStream* recorded = avformat_new_stream(output, nullptr);
        if (!recorded || avcodec_parameters_copy(recorded->codecpar, stream->codecpar) < 0) continue;
        if (shared) *shared = next;
        m_streamMapping[static_cast<int>(i)] = next;
        m_streamSource[next] = static_cast<int>(i);
        ++next;
        if (type == AVMEDIA_TYPE_SUBTITLE && isMP4) recorded->codecpar->codec_id = AV_CODEC_ID_MOV_TEXT;
        // A tag copied from the input's container may be unknown to the output's; 0 lets the muxer
        // pick its own.
        recorded->codecpar->codec_tag =
            stream->codecpar->codec_id == AV_CODEC_ID_HEVC ? MKTAG('h', 'v', 'c', '1') : 0;
    }
    // Formats with AVFMT_NOFILE do their own output, so pb is neither opened here nor closed in
    // stop().
    if (!(output->oformat->flags & AVFMT_NOFILE)) {
        const int opened = avio_open(&output->pb, name.c_str(), AVIO_FLAG_WRITE);
        if (opened < 0) {
            TSLog(makeError(TesselErrorCode::formatOutputCreate, opened));
            stop();
            return;
        }
    }
    const int header = avformat_write_header(output, nullptr);
    if (header < 0) {
        TSLog(makeError(TesselErrorCode::formatWriteHeader, header));
        stop();
        return;
    }
    m_outputPacket = av_packet_alloc();
}

void MERecording::write(const AVFormatContext* input, const AVPacket& packet) {
    if (!m_outputFormatCtx || !m_outputPacket || !input) return;
    const auto mapped = m_streamMapping.find(packet.stream_index);
    if (mapped == m_streamMapping.end()) return;
    if (packet.stream_index < 0 || static_cast<unsigned>(packet.stream_index) >= input->nb_streams ||
        mapped->second < 0 || static_cast<unsigned>(mapped->second) >= m_outputFormatCtx->nb_streams)
        return;
    const AVStream* source = input->streams[packet.stream_index];
    AVStream* recorded = m_outputFormatCtx->streams[mapped->second];
    // start() fills both maps together, so a mapped output stream has its source entry here.
    const int madeFrom = m_streamSource[mapped->second];
    if (madeFrom != packet.stream_index &&
        !sameCodecParameters(*input->streams[madeFrom]->codecpar, *source->codecpar)) {
        stop();
        TSLog(LogLevel::warning,
              [] { return std::string("the recording ended: the selected track is of another format"); });
        return;
    }
    if (av_packet_ref(m_outputPacket, &packet) < 0) return;
    m_outputPacket->stream_index = mapped->second;
    // The muxer may change a stream's time base while writing the header, so it is read from the
    // output stream for each packet. A timestamp of 90000 in units of 1/90000 becomes 1000 in
    // units of 1/1000.
    av_packet_rescale_ts(m_outputPacket, source->time_base, recorded->time_base);
    // The byte position belongs to the input file; -1 marks it as unknown.
    m_outputPacket->pos = -1;
    if (av_interleaved_write_frame(m_outputFormatCtx, m_outputPacket) < 0)
        TSLog(LogLevel::warning, [] { return std::string("can not av_interleaved_write_frame"); });
    av_packet_unref(m_outputPacket);
}

void MERecording::stop() {
    if (m_outputFormatCtx) {
        // A header written means a trailer is due, once.
        if (m_outputPacket) av_write_trailer(m_outputFormatCtx);
        // The trailer still needs the open file, and pb lives in the context, so the order is
        // trailer, close, free.
        if (!(m_outputFormatCtx->oformat->flags & AVFMT_NOFILE)) avio_closep(&m_outputFormatCtx->pb);
        avformat_free_context(m_outputFormatCtx);
        m_outputFormatCtx = nullptr;
    }
    av_packet_free(&m_outputPacket);
    m_streamMapping.clear();
    m_streamSource.clear();
}

}  // namespace tessel
