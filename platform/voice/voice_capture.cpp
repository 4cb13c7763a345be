/*
 * Records sound into an AAC file on a thread of its own. start() tries the sources in order and
 * opens a Session on the caller's thread; the new thread then runs Session::run(), which decodes
 * packets, resamples them, queues the samples and encodes them in whole frames. finish(), behind
 * both stop() and cancel(), raises the stopping flag, joins the thread and only then reads the
 * outcome. Until that join, the flag is the one Session field both threads may touch.
 */
#include "platform/voice/voice_capture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace platform {

// One recording: the opened input, the encoder and the file, owned by the recording thread once
// it runs.
struct VoiceCapture::Session {
    AVFormatContext* input = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFormatContext* output = nullptr;
    AVCodecContext* encoder = nullptr;
    SwrContext* resampler = nullptr;
    // Evens out sizes: the input delivers blocks of its own length, while the encoder wants
    // frame_size samples at a time.
    AVAudioFifo* fifo = nullptr;
    AVStream* outStream = nullptr;
    int inIndex = -1;
    // Counts samples taken from the queue at the encoder's rate; it doubles as the timestamp of
    // the next frame.
    std::int64_t samplesWritten = 0;
    std::atomic<bool> stopping{false};
    // Needs no atomic: the recording thread writes it, and finish() reads it after the join.
    bool failed = false;
    QString path;

    // Also cleans up after an open() that gave up halfway, so members may still be null. run()
    // leaves `pb` null once it has closed the file.
    ~Session() {
        if (fifo) av_audio_fifo_free(fifo);
        swr_free(&resampler);
        avcodec_free_context(&encoder);
        avcodec_free_context(&decoder);
        if (output) {
            if (output->pb) avio_closep(&output->pb);
            avformat_free_context(output);
        }
        if (input) avformat_close_input(&input);
    }

    // FFmpeg polls this during blocking input calls; a nonzero answer aborts them, so a silent
    // device cannot hold up finish().
    static int interrupted(void* opaque) { return static_cast<Session*>(opaque)->stopping.load() ? 1 : 0; }

    // Returns an empty string on success, else the message for the user. What was opened before a
    // failure is left to the destructor.
    QString open(const Source& source) {
        avdevice_register_all();
        const AVInputFormat* format = av_find_input_format(source.format.c_str());
        if (!format)
            return QStringLiteral("No sound input \"%1\"").arg(QString::fromStdString(source.format));
        input = avformat_alloc_context();
        // Must be set before the input is opened, which is why the context is allocated by hand.
        // It keeps `this`, so the Session has to stay at one address.
        input->interrupt_callback = {&Session::interrupted, this};
        if (avformat_open_input(&input, source.device.c_str(), format, nullptr) < 0) {
            input = nullptr;  // freed by the failed open
            return QStringLiteral("No microphone was found");
        }
        if (avformat_find_stream_info(input, nullptr) < 0)
            return QStringLiteral("The microphone gave no sound");
        inIndex = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (inIndex < 0) return QStringLiteral("The microphone gave no sound");
        const AVCodecParameters* in = input->streams[inIndex]->codecpar;
        const AVCodec* decoding = avcodec_find_decoder(in->codec_id);
        if (!decoding) return QStringLiteral("The microphone's sound cannot be read");
        decoder = avcodec_alloc_context3(decoding);
        avcodec_parameters_to_context(decoder, in);
        if (avcodec_open2(decoder, decoding, nullptr) < 0)
            return QStringLiteral("The microphone's sound cannot be read");

        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) return QStringLiteral("No AAC encoder");
        if (avformat_alloc_output_context2(&output, nullptr, "ipod", path.toUtf8().constData()) < 0)
            return QStringLiteral("The recording cannot be written");
        encoder = avcodec_alloc_context3(aac);
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->sample_rate = 44100;
        av_channel_layout_default(&encoder->ch_layout, 1);
        encoder->bit_rate = 64000;
        // One tick is one sample, so a timestamp of 44100 means one second.
        encoder->time_base = {1, encoder->sample_rate};
        // Such containers keep the codec's setup in the file header; the flag takes effect only if
        // set before the encoder is opened.
        if (output->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(encoder, aac, nullptr) < 0) return QStringLiteral("No AAC encoder");
        outStream = avformat_new_stream(output, nullptr);
        avcodec_parameters_from_context(outStream->codecpar, encoder);
        outStream->time_base = encoder->time_base;
        if (avio_open(&output->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE) < 0)
            return QStringLiteral("The recording cannot be written");
        if (avformat_write_header(output, nullptr) < 0)
            return QStringLiteral("The recording cannot be written");

        AVChannelLayout inLayout;
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || decoder->ch_layout.nb_channels == 0)
            av_channel_layout_default(&inLayout, std::max(1, decoder->ch_layout.nb_channels));
        else
            av_channel_layout_copy(&inLayout, &decoder->ch_layout);
        // Rate, sample format and channels change in one step: 480 stereo samples at 48000 Hz
        // become about 441 mono ones.
        const int made =
            swr_alloc_set_opts2(&resampler, &encoder->ch_layout, encoder->sample_fmt, encoder->sample_rate,
                                &inLayout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        if (made < 0 || swr_init(resampler) < 0)
            return QStringLiteral("The microphone's sound cannot be read");
        // frame_size is known only once the encoder is open. Four frames is a starting size, as
        // the queue grows when more is written.
        fifo =
            av_audio_fifo_alloc(encoder->sample_fmt, encoder->ch_layout.nb_channels, encoder->frame_size * 4);
        return {};
    }

    // A null frame tells the encoder to give up what it still holds. One frame in may yield no
    // packet or several, hence the loop.
    bool encode(AVFrame* frame) {
        if (avcodec_send_frame(encoder, frame) < 0) return false;
        AVPacket* packet = av_packet_alloc();
        bool ok = true;
        while (true) {
            const int got = avcodec_receive_packet(encoder, packet);
            // Neither is an error: the first asks for more input, the second ends the flush.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) break;
            if (got < 0) {
                ok = false;
                break;
            }
            // The muxer may pick another time base when the header is written, so the one
            // requested in open() cannot be relied on.
            av_packet_rescale_ts(packet, encoder->time_base, outStream->time_base);
            packet->stream_index = outStream->index;
            // Takes over the packet's data and leaves it blank, ready for the next round.
            if (av_interleaved_write_frame(output, packet) < 0) ok = false;
        }
        av_packet_free(&packet);
        return ok;
    }

    // Encodes whole frames from the queue; with `all`, the rest too.
    bool drain(bool all) {
        const int size = encoder->frame_size;
        // With frames of 1024 and 2500 samples queued, two frames go out and 452 wait for more
        // sound; with `all` they go out as a short frame. Only the last frame may be short, so
        // `all` belongs to the end of a recording.
        while (av_audio_fifo_size(fifo) >= size || (all && av_audio_fifo_size(fifo) > 0)) {
            const int count = std::min(size, av_audio_fifo_size(fifo));
            AVFrame* frame = av_frame_alloc();
            frame->nb_samples = count;
            frame->format = encoder->sample_fmt;
            frame->sample_rate = encoder->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            // The buffer is sized from the sample count, format and layout, so those are set
            // first.
            bool ok = av_frame_get_buffer(frame, 0) >= 0 &&
                      av_audio_fifo_read(fifo, reinterpret_cast<void**>(frame->data), count) == count;
            frame->pts = samplesWritten;
            samplesWritten += count;
            ok = ok && encode(frame);
            av_frame_free(&frame);
            if (!ok) return false;
        }
        return true;
    }

    // A null `decoded` draws out the samples the resampler has held back.
    bool convert(const AVFrame* decoded) {
        // An upper limit that includes held-back samples; swr_convert() may return fewer, and only
        // that many are queued.
        const int room = swr_get_out_samples(resampler, decoded ? decoded->nb_samples : 0);
        if (room <= 0) return true;
        uint8_t** samples = nullptr;
        if (av_samples_alloc_array_and_samples(&samples, nullptr, encoder->ch_layout.nb_channels, room,
                                               encoder->sample_fmt, 0) < 0)
            return false;
        const int made = swr_convert(resampler, samples, room,
                                     decoded ? const_cast<const uint8_t**>(decoded->extended_data) : nullptr,
                                     decoded ? decoded->nb_samples : 0);
        bool ok = made >= 0;
        if (made > 0) ok = av_audio_fifo_write(fifo, reinterpret_cast<void**>(samples), made) == made;
        // The first pointer holds the block shared by all channels, so it is freed before the
        // array of pointers.
        av_freep(&samples[0]);
        av_freep(&samples);
        return ok && drain(false);
    }

    void run() {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (!stopping.load() && !failed) {
            const int read = av_read_frame(input, packet);
            if (read == AVERROR(EAGAIN)) continue;
            if (read < 0) break;  // stopped (interrupted), or the device went away
            // A packet the decoder refuses is dropped and the recording goes on; a failure in
            // convert() ends it.
            if (packet->stream_index == inIndex && avcodec_send_packet(decoder, packet) >= 0) {
                while (avcodec_receive_frame(decoder, frame) >= 0) {
                    if (!convert(frame)) failed = true;
                    av_frame_unref(frame);
                }
            }
            av_packet_unref(packet);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        // Empties the stages in the order sound passes through them: resampler, queue, encoder.
        // Another order would leave samples behind. The interrupt callback sits on the input
        // alone, so stopping does not cut off these writes.
        if (!failed) failed = !(convert(nullptr) && drain(true) && encode(nullptr));
        if (av_write_trailer(output) < 0) failed = true;
        // Closed before the thread ends, so after the join finish() can hand out or delete a
        // complete file.
        avio_closep(&output->pb);
    }
};

std::vector<VoiceCapture::Source> VoiceCapture::defaultSources() {
    return {{"pulse", "default"}, {"alsa", "default"}};
}

VoiceCapture::VoiceCapture(std::vector<Source> sources, QString folder)
    : m_sources(std::move(sources)), m_folder(std::move(folder)) {
    if (m_folder.isEmpty()) m_folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// Destroying a std::thread that is still joinable ends the program, so the recording is stopped
// and dropped first.
VoiceCapture::~VoiceCapture() { cancel(); }

// While a recording runs this returns true and starts nothing new. When no source opens, the
// caller gets the reason of the last one tried.
bool VoiceCapture::start(QString* error) {
    if (m_running) return true;
    QString reason = QStringLiteral("No microphone was found");
    QDir().mkpath(m_folder);
    for (const Source& source : m_sources) {
        auto session = std::make_unique<Session>();
        session->path =
            QDir(m_folder).filePath(QStringLiteral("voice-%1.m4a").arg(QDateTime::currentMSecsSinceEpoch()));
        const QString failure = session->open(source);
        if (!failure.isEmpty()) {
            reason = failure;
            const QString path = session->path;
            // Closes the half-made file before it is removed.
            session.reset();
            QFile::remove(path);
            continue;
        }
        m_session = std::move(session);
        // The thread holds a bare pointer, so m_session must not be reset before the join.
        m_thread = std::thread([session = m_session.get()] { session->run(); });
        m_running = true;
        if (onRecordingChanged) onRecordingChanged(true);
        return true;
    }
    if (error) *error = reason;
    return false;
}

std::optional<QString> VoiceCapture::finish() {
    // Makes repeated stops harmless, including the destructor's cancel() after a stop().
    if (!m_session) return std::nullopt;
    m_session->stopping = true;
    if (m_thread.joinable()) m_thread.join();
    // A recording stopped before any sound was queued counts as none, and its file is removed
    // below.
    const bool ok = !m_session->failed && m_session->samplesWritten > 0;
    const QString path = m_session->path;
    m_session.reset();
    const bool was = m_running;
    // Cleared before the callback, which therefore sees the recording as over.
    m_running = false;
    if (was && onRecordingChanged) onRecordingChanged(false);
    if (!ok) {
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> VoiceCapture::stop() { return finish(); }

void VoiceCapture::cancel() {
    // finish() has already deleted a failed file, so only a good one is left to remove.
    if (const std::optional<QString> path = finish()) QFile::remove(*path);
}

}  // namespace platform
