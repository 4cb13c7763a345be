/*
 * Runs one FFmpeg input from opening through reading and seeking to closing. A successful open()
 * has to come before reads and seeks, which use the context without checking it; tracks are made
 * from the opened streams, and close() may be called at any stage. Metadata, chapters and the byte
 * count are copied under a mutex after opening and after each read, so the getters for them never
 * touch the FFmpeg context.
 */
#include "desktop/tessel/engine/demux/input_context.h"

#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/demux/abstract_avio_context.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/http_proxy.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace tessel {

namespace {
// Network sources may use these protocols only; local files and other schemes are not theirs
// to open (a playlist from a server must not read this machine's files).
constexpr const char* kNetworkProtocols = "http,https,tls,tcp,crypto,data,httpproxy";

// The system's certificate authorities, which TLS peers are verified against unless the options
// name other ones.
constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

bool usesTls(std::string_view url) {
    return url.starts_with("tls:") || url.find("https:") != std::string_view::npos;
}

std::string secondsText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

InputContext::Opened InputContext::open(const QUrl& url, TSOptions& options, const AVIOInterruptCB& interrupt,
                                        std::optional<TesselError>& error) {
    // Releases an input left from an earlier call, so the object can be opened again.
    close();
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        error = TesselError(TesselErrorCode::formatCreate);
        return Opened::failed;
    }
    // Set before opening, so that a blocking connection attempt can already be interrupted.
    context->interrupt_callback = interrupt;
    QVariantMap formatOptions = options.formatContextOptions.get();
    m_caFile = formatOptions.value(QStringLiteral("ca_file"), QString::fromLatin1(kSystemCaFile))
                   .toString()
                   .toStdString();
    // The default opener is saved before it is replaced, because openVerified() calls it. The
    // opaque pointer leads the static callback back to this object, which must therefore stay at
    // its address while the context lives.
    m_defaultOpen = context->io_open;
    context->opaque = this;
    context->io_open = &InputContext::openVerified;
    setHttpProxy(formatOptions, url);
    // A whitelist already among the options is kept, and local files get none from here.
    if (!url.isLocalFile() && !formatOptions.contains(QStringLiteral("protocol_whitelist")))
        formatOptions.insert(QStringLiteral("protocol_whitelist"), QString::fromLatin1(kNetworkProtocols));
    AVDictionary* dictionary = avOptions(formatOptions);
    std::shared_ptr<AbstractAVIOContext> customIO = options.process(url);
    if (customIO) context->pb = customIO->getContext();
    // Kept in its own variable because a failed avformat_open_input() sets the context to null,
    // and the I/O context could not be reached through it.
    AVIOContext* customContext = customIO ? context->pb : nullptr;
    const std::string input =
        (url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)).toStdString();
    const int opened = avformat_open_input(&context, input.c_str(), nullptr, &dictionary);
    // avformat_open_input() leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&dictionary);
    if (opened < 0) {
        // FFmpeg freed the context; custom I/O stays ours to free.
        AbstractAVIOContext::freeContext(customContext);
        if (customIO) customIO->close();
        // An input that ends at once is its own result, and the error stays unset.
        if (opened == AVERROR_EOF) return Opened::endedAtOnce;
        error = makeError(TesselErrorCode::formatOpenInput, opened);
        return Opened::failed;
    }
    // From here on the members own the input, so a later failure can be cleaned up with close().
    m_context = context;
    m_customIO = std::move(customIO);
    options.openTime = currentMediaTime();
    // Flags are added, not assigned: avformat_open_input() has set AVFMT_FLAG_CUSTOM_IO for custom
    // I/O, and close() depends on it.
    context->flags |= AVFMT_FLAG_GENPTS;
    if (options.nobuffer) context->flags |= AVFMT_FLAG_NOBUFFER;
    // Both limits are set after the format was detected, so here they bound
    // avformat_find_stream_info().
    if (const auto probesize = options.probesize.get()) context->probesize = *probesize;
    if (const auto analyze = options.maxAnalyzeDuration.get()) context->max_analyze_duration = *analyze;
    const int found = avformat_find_stream_info(context, nullptr);
    if (found < 0) {
        error = makeError(TesselErrorCode::formatFindStreamInfo, found);
        close();
        return Opened::failed;
    }
    // Probing a short input can reach its end. The mark is cleared so that read() does not take it
    // for the end of playback.
    if (context->pb) context->pb->eof_reached = 0;
    options.findTime = currentMediaTime();
    const AVInputFormat* format = context->iformat;
    options.formatName.set(QString::fromUtf8(format->name));
    // Formats whose timestamps may jump, such as MPEG-TS, are sought by byte offset if they allow
    // it; Ogg is excepted.
    m_seekByBytes = (format->flags & AVFMT_TS_DISCONT) && !(format->flags & AVFMT_NO_BYTE_SEEK) &&
                    std::string_view(format->name) != "ogg";
    takeFigures(true);
    return Opened::yes;
}

int InputContext::openVerified(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                               AVDictionary** options) {
    auto* input = static_cast<InputContext*>(context->opaque);
    if (!input || !input->m_defaultOpen) return AVERROR(EINVAL);
    AVDictionary* local = nullptr;
    // The caller may pass no options; a local dictionary then carries the TLS entries and is freed
    // below. Otherwise it stays null and the caller keeps its own.
    AVDictionary** dictionary = options ? options : &local;
    // An https input whose peer is not checked hands its cookies and headers to whoever answers.
    // With verification on, FFmpeg also checks the host name against the URL's.
    if (url && usesTls(url)) {
        // Entries already in the dictionary stand, so options given for the input take precedence
        // over these defaults.
        av_dict_set(dictionary, "tls_verify", "1", AV_DICT_DONT_OVERWRITE);
        av_dict_set(dictionary, "ca_file", input->m_caFile.c_str(), AV_DICT_DONT_OVERWRITE);
    }
    const int result = input->m_defaultOpen(context, pb, url, flags, dictionary);
    av_dict_free(&local);
    return result;
}

// Must run where the context may be touched, since the lock guards only the copies. The byte count
// is renewed on every call; the dictionaries are copied only on a change, which spares that work
// for most packets.
void InputContext::takeFigures(bool metadataChanged) {
    std::lock_guard lock(m_mutex);
    m_bytesRead = m_context->pb ? m_context->pb->bytes_read : 0;
    if (!metadataChanged) return;
    m_metadata = toDictionary(m_context->metadata);
    m_chapters.clear();
    for (unsigned i = 0; i < m_context->nb_chapters; ++i) {
        const AVChapter* chapter = m_context->chapters[i];
        if (!chapter) continue;
        const Timebase timebase = toTimebase(chapter->time_base);
        const auto metadata = toDictionary(chapter->metadata);
        const auto title = metadata.find("title");
        // Times are turned into seconds: a start of 5000 at 1/1000 is 5.0. A chapter without a
        // title gets an empty one.
        m_chapters.push_back({timebase.seconds(chapter->start), timebase.seconds(chapter->end),
                              title == metadata.end() ? std::string() : title->second});
    }
}

std::vector<std::shared_ptr<FFmpegAssetTrack>> InputContext::makeAssetTracks() {
    std::vector<std::shared_ptr<FFmpegAssetTrack>> tracks;
    for (unsigned i = 0; m_context && i < m_context->nb_streams; ++i) {
        AVStream* stream = m_context->streams[i];
        // Streams begin discarded and deliver packets only once their track is enabled and
        // applied. Those that get no track, such as attachments, stay discarded.
        stream->discard = AVDISCARD_ALL;
        std::shared_ptr<FFmpegAssetTrack> track = FFmpegAssetTrack::make(stream);
        if (!track) continue;
        track->seekByBytes = m_seekByBytes;
        tracks.push_back(std::move(track));
    }
    return tracks;
}

InputContext::Read InputContext::read(Packet& packet, int& error) {
    // The value for a packet without storage. It also remains when a packet, the end or an exit is
    // returned, so the error has meaning only with Read::again.
    error = AVERROR(ENOMEM);
    if (!packet.corePacket()) return Read::again;
    const int result = av_read_frame(m_context, packet.corePacket());
    const bool metadataChanged = (m_context->event_flags & AVFMT_EVENT_FLAG_METADATA_UPDATED) != 0;
    // FFmpeg leaves clearing this flag to the user; if it stayed set, the metadata would be copied
    // again on every read.
    m_context->event_flags &= ~AVFMT_EVENT_FLAG_METADATA_UPDATED;
    takeFigures(metadataChanged);
    if (result >= 0) return Read::packet;
    // The interrupt callback stopped the read, so it is neither a failure to retry nor the end.
    if (result == AVERROR_EXIT) return Read::exit;
    AVIOContext* io = m_context->pb;
    // A failing source also marks its end: that is an error to retry, not the end of the input.
    if (io && io->error < 0 && io->error != AVERROR_EOF && io->error != AVERROR_EXIT) {
        error = io->error;
        // The error and the end mark stick to the I/O context; without clearing them the retry
        // would fail again without reading.
        io->error = 0;
        io->eof_reached = 0;
        return Read::again;
    }
    if (result == AVERROR_EOF || (io && avio_feof(io))) return Read::end;
    error = result;
    return Read::again;
}

std::optional<std::chrono::milliseconds> InputContext::retryPause(int failures) {
    constexpr auto kFirstPause = std::chrono::milliseconds(10);
    constexpr auto kLongestPause = std::chrono::milliseconds(500);
    constexpr int kFailureLimit = 12;
    if (failures >= kFailureLimit) return std::nullopt;
    // The pause doubles from 10 ms: 10, 20, 40, 80, 160, 320, then 640 cut to 500. The exponent
    // stops at 6, which keeps the shift small. Failures 0 to 11 get a pause, 3630 ms in all, and
    // 12 ends the retries.
    return std::min<std::chrono::milliseconds>(kFirstPause * (1 << std::min(failures, 6)), kLongestPause);
}

int InputContext::seek(const SeekRequest& request, TSOptions& options, double target) {
    const double began = currentMediaTime();
    // Stream -1 means that the limits are in microseconds, or in bytes when the flags hold
    // AVSEEK_FLAG_BYTE. The target parameter serves only the log.
    int result =
        avformat_seek_file(m_context, -1, request.minimum, request.target, request.maximum, request.flags);
    if (result < 0 && (request.flags & AVSEEK_FLAG_BACKWARD)) {
        TSLog(LogLevel::warning,
              [&] { return "seek to " + secondsText(target) + " failed. seekFlags remove BACKWARD"; });
        // Removed from the options as well, so that later requests built from them do not fail the
        // same way first.
        options.seekFlags &= ~AVSEEK_FLAG_BACKWARD;
        result = avformat_seek_file(m_context, -1, request.minimum, request.target, request.maximum,
                                    request.flags & ~AVSEEK_FLAG_BACKWARD);
    }
    TSLog(LogLevel::debug, [&] {
        return "seek to " + secondsText(target) + " spend Time: " + secondsText(currentMediaTime() - began);
    });
    return result;
}

bool InputContext::rewind(MediaTime start) {
    // Converts to microseconds, multiplying first to keep the fraction: 45000 at a timescale of
    // 90000 gives 500000. An invalid start rewinds to 0.
    return av_seek_frame(m_context, -1, start.isValid() ? start.value * 1000000 / start.timescale : 0,
                         AVSEEK_FLAG_BACKWARD) >= 0;
}

void InputContext::seekToStart(MediaTime target) {
    const double began = currentMediaTime();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const int64_t value = static_cast<int64_t>(std::llround(target.seconds() * 1e6));
    // By time even where seeks go by bytes: the target is a time, not an offset. Only an input
    // that cannot seek by time is sought to the offset its bit rate puts the time at.
    // At or before the target, so that the key frame it needs is read.
    if (avformat_seek_file(m_context, -1, kMin, value, value, 0) < 0 && m_seekByBytes &&
        m_context->bit_rate > 0) {
        const double start = m_context->start_time != AV_NOPTS_VALUE ? m_context->start_time / 1e6 : 0;
        // Bits per second over 8 gives bytes: 10 s past the start at 8000000 bit/s is offset
        // 10000000. A target before the start would be negative and is raised to 0 below.
        const auto offset =
            static_cast<int64_t>((target.seconds() - start) * static_cast<double>(m_context->bit_rate) / 8);
        avformat_seek_file(m_context, -1, kMin, std::max<int64_t>(offset, 0), kMax, AVSEEK_FLAG_BYTE);
    }
    TSLog(LogLevel::debug, [&] {
        return "start PlayTime: " + secondsText(target.seconds()) +
               " spend Time: " + secondsText(currentMediaTime() - began);
    });
}

int64_t InputContext::bytePosition() const {
    // Moving by 0 from the current place only reports the position. Without an open input or an
    // I/O context the answer is -1.
    return m_context && m_context->pb ? avio_seek(m_context->pb, 0, SEEK_CUR) : -1;
}

void InputContext::close() {
    {
        // The lock is held only for the copies, so a getter on another thread does not wait while
        // the input closes.
        std::lock_guard lock(m_mutex);
        m_metadata.clear();
        m_chapters.clear();
        m_bytesRead = 0;
    }
    if (m_context) {
        // Read before closing, because avformat_close_input() frees the context but leaves a
        // custom I/O context to its owner.
        AVIOContext* io = (m_context->flags & AVFMT_FLAG_CUSTOM_IO) ? m_context->pb : nullptr;
        // Detaches the callback first, so that closing neither calls it nor is interrupted by it.
        m_context->interrupt_callback = {nullptr, nullptr};
        avformat_close_input(&m_context);
        AbstractAVIOContext::freeContext(io);
    }
    if (m_customIO) {
        // Comes after FFmpeg has let go of the input, since closing the format may still use the
        // I/O.
        m_customIO->close();
        m_customIO.reset();
    }
}

std::map<std::string, std::string> InputContext::metadata() const {
    std::lock_guard lock(m_mutex);
    return m_metadata;
}

int64_t InputContext::bytesRead() const {
    std::lock_guard lock(m_mutex);
    return m_bytesRead;
}

std::vector<Chapter> InputContext::chapters() const {
    std::lock_guard lock(m_mutex);
    return m_chapters;
}

SeekRequest seekRequest(double startSeconds, double seekTime, int seekFlags) {
    SeekRequest request;
    // In microseconds on the input's own timeline: a start of 1.4 s and a seek to 10 s give
    // 11400000. With the maximum equal to the target, the seek lands at or before it.
    request.target = static_cast<int64_t>(std::llround((startSeconds + seekTime) * 1e6));
    request.minimum = std::numeric_limits<int64_t>::min();
    request.maximum = request.target;
    request.flags = seekFlags & ~AVSEEK_FLAG_BYTE;
    return request;
}

// Estimates an offset from the current position and the time still to cover. At 8000000 bit/s, or
// 1000000 bytes per second, with start 0, seek 30, clock 20 and lead 2, the distance is 8 s;
// position 50000000 becomes 58000000. A negative distance seeks back.
SeekRequest byteSeekRequest(double startSeconds, double seekTime, double clockSeconds, double leadSeconds,
                            int seekFlags, int64_t bitRate, int64_t position) {
    constexpr double kUnknownBytesPerSecond = 180000;
    const double bytesPerSecond = bitRate > 0 ? static_cast<double>(bitRate) / 8 : kUnknownBytesPerSecond;
    const double distance = startSeconds + seekTime - leadSeconds - clockSeconds;
    SeekRequest request;
    // An unknown position of -1 counts as 0, and a step back past the beginning stops at 0.
    request.target = std::max<int64_t>(
        0, std::max<int64_t>(position, 0) + static_cast<int64_t>(std::llround(distance * bytesPerSecond)));
    request.minimum = std::numeric_limits<int64_t>::min();
    request.maximum = request.target;
    request.flags = seekFlags | AVSEEK_FLAG_BYTE;
    return request;
}

}  // namespace tessel
