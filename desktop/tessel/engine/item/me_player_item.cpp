#include "desktop/tessel/engine/item/me_player_item.h"

#include "desktop/tessel/engine/demux/abstract_avio_context.h"
#include "desktop/tessel/engine/tracks/async_player_item_track.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_log_hook.h"
#include "desktop/tessel/engine/demux/format_description.h"
#include "desktop/tessel/engine/demux/http_proxy.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>

namespace tessel {

namespace {

constexpr int kTimerIntervalMs = 50;
// Read failures other than the end of the input are retried after a pause that grows from
// 10 ms to half a second, so a dead input costs nothing while staying responsive.
constexpr auto kFirstRetryPause = std::chrono::milliseconds(10);
constexpr auto kLongestRetryPause = std::chrono::milliseconds(500);
// Network sources may use these protocols only; local files and other schemes are not theirs
// to open (a playlist from a server must not read this machine's files).
constexpr const char* kNetworkProtocols = "http,https,tls,tcp,crypto,data,httpproxy";

std::string seconds(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Completions always run later on the main thread, whoever answers them and whatever happens
// to the item in between.
void answer(std::function<void(bool)> completion, bool result) {
    if (!completion) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        completion(result);
        return;
    }
    QMetaObject::invokeMethod(app, [completion = std::move(completion), result] { completion(result); },
                              Qt::QueuedConnection);
}

}  // namespace

MEPlayerItem::MEPlayerItem(QUrl url, std::shared_ptr<TSOptions> options)
    : m_url(std::move(url)), m_options(std::move(options)), m_lastVideoDisplayTime(currentMediaTime()),
      m_operationQueue("Tessel_MEPlayerItem") {
    installFFmpegLogHook();
    m_timer.setInterval(kTimerIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MEPlayerItem::codecDidChangeCapacity);
    m_dynamicInfo = std::make_unique<DynamicInfo>(
        [this] {
            std::lock_guard lock(m_formatMutex);
            return m_formatCtx ? toDictionary(m_formatCtx->metadata) : DynamicInfo::Metadata{};
        },
        [this]() -> int64_t {
            std::lock_guard lock(m_formatMutex);
            return m_formatCtx && m_formatCtx->pb ? m_formatCtx->pb->bytes_read : 0;
        },
        [this] { return m_tracksReady && m_audioTrack ? static_cast<int>(m_audioTrack->bitrate() * 8) : 0; },
        [this] { return m_tracksReady && m_videoTrack ? static_cast<int>(m_videoTrack->bitrate() * 8) : 0; });
}

MEPlayerItem::~MEPlayerItem() {
    m_delegate = nullptr;
    shutdown();
    m_operationQueue.waitUntilAllOperationsAreFinished();
}

std::optional<TesselError> MEPlayerItem::error() const {
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

QSizeF MEPlayerItem::naturalSize() const { return m_tracksReady ? m_naturalSize : QSizeF(); }

std::vector<Chapter> MEPlayerItem::chapters() const { return m_tracksReady ? m_chapters : std::vector<Chapter>{}; }

std::vector<std::shared_ptr<FFmpegAssetTrack>> MEPlayerItem::assetTracks() const {
    return m_tracksReady ? m_assetTracks : std::vector<std::shared_ptr<FFmpegAssetTrack>>{};
}

std::shared_ptr<MEPlayerItem::VideoTrack> MEPlayerItem::videoTrack() const {
    return m_tracksReady ? m_videoTrack : nullptr;
}

std::shared_ptr<MEPlayerItem::AudioTrack> MEPlayerItem::audioTrack() const {
    return m_tracksReady ? m_audioTrack : nullptr;
}

MediaTime MEPlayerItem::startTime() const { return m_tracksReady ? m_startTime : MediaTime::zero(); }

// --- state -----------------------------------------------------------------------------------

bool MEPlayerItem::setState(MESourceState state) {
    MESourceState current = m_state.load();
    do {
        if (current == MESourceState::closed || current == state) return false;
    } while (!m_state.compare_exchange_weak(current, state));
    stateDidChange(state);
    return true;
}

bool MEPlayerItem::changeState(MESourceState from, MESourceState to) {
    if (!m_state.compare_exchange_strong(from, to)) return false;
    stateDidChange(to);
    return true;
}

void MEPlayerItem::stateDidChange(MESourceState state) {
    switch (state) {
    case MESourceState::opened:
        if (MEPlayerDelegate* delegate = m_delegate.load()) delegate->sourceDidOpened();
        break;
    case MESourceState::reading:
        m_checkAsleep = false;
        setTimerRunning(true);
        break;
    case MESourceState::closed: setTimerRunning(false); break;
    case MESourceState::failed:
        setTimerRunning(false);
        if (MEPlayerDelegate* delegate = m_delegate.load()) delegate->sourceDidFailed(error());
        break;
    default: break;
    }
}

void MEPlayerItem::wakeReadLoop() {
    { std::lock_guard lock(m_conditionMutex); }
    m_condition.notify_all();
}

void MEPlayerItem::setTimerRunning(bool running) {
    m_timerWanted = running && m_state != MESourceState::closed;
    // The timer lives on the main thread; the latest wish wins when several are on their way.
    runOnMainThread(this, [this] {
        const bool wanted = m_timerWanted && m_state != MESourceState::closed;
        if (wanted && !m_timer.isActive()) m_timer.start();
        if (!wanted) m_timer.stop();
    });
}

void MEPlayerItem::fail(std::optional<TesselError> error) {
    if (error) TSLog(*error);
    {
        std::lock_guard lock(m_errorMutex);
        m_error = std::move(error);
    }
    setState(MESourceState::failed);
}

int MEPlayerItem::interrupt(void* opaque) {
    const MESourceState state = static_cast<MEPlayerItem*>(opaque)->m_state.load();
    return state == MESourceState::finished || state == MESourceState::closed || state == MESourceState::failed;
}

MEPlayerItem* MEPlayerItem::fromInterruptCallback(int (*callback)(void*), void* opaque) {
    return callback == &MEPlayerItem::interrupt ? static_cast<MEPlayerItem*>(opaque) : nullptr;
}

void MEPlayerItem::urlLog(std::string_view message) {
    m_options->urlIO(message);
    if (!message.starts_with("Will reconnect at") || !m_tracksReady) return;
    const double now = masterClock().time().seconds();
    if (m_videoTrack) m_videoTrack->setSeekTime(now);
    if (m_audioTrack) m_audioTrack->setSeekTime(now);
}

// --- life cycle -------------------------------------------------------------------------------

void MEPlayerItem::prepareToPlay() {
    if (!changeState(MESourceState::idle, MESourceState::opening)) return;
    m_options->prepareTime = currentMediaTime();
    std::lock_guard lock(m_operationMutex);
    m_openOperation = m_operationQueue.addOperation("_open", [this](SerialWorkQueue::Operation&) { openThread(); });
}

void MEPlayerItem::shutdown() {
    if (m_state.exchange(MESourceState::closed) == MESourceState::closed) return;
    stateDidChange(MESourceState::closed);
    std::function<void(bool)> pending;
    {
        std::lock_guard lock(m_seekMutex);
        pending = std::move(m_seekingCompletionHandler);
        m_seekingCompletionHandler = nullptr;
    }
    answer(std::move(pending), false);
    {
        std::lock_guard lock(m_operationMutex);
        if (m_readOperation) m_readOperation->cancel();
        else if (m_openOperation) m_openOperation->cancel();
    }
    wakeReadLoop();
    // A synchronous track decodes on the read thread, which may be waiting for room in its full
    // output queue: release it now so that the read operation can end.
    if (m_tracksReady && (m_options->syncDecodeVideo || m_options->syncDecodeAudio))
        forEachTrack([](auto& track) { track.shutdown(); });
    // The queue is serial: the close runs once the open or read work has returned.
    m_operationQueue.addOperation("_close", [this](SerialWorkQueue::Operation&) { closeThread(); });
}

void MEPlayerItem::closeThread() {
    if (m_tracksReady) {
        forEachTrack([](auto& track) { track.shutdown(); });
        // Decode loops read their streams' parameters: they end before the input goes.
        if (m_isAsyncVideo) static_cast<AsyncPlayerItemTrack<VideoVTBFrame>&>(*m_videoTrack).waitUntilStopped();
        if (m_isAsyncAudio) static_cast<AsyncPlayerItemTrack<AudioFrame>&>(*m_audioTrack).waitUntilStopped();
    }
    TSLog(LogLevel::warning, [&] { return "Tessel_MEPlayerItem: close the input of " + m_url.toDisplayString().toStdString(); });
    {
        std::lock_guard lock(m_formatMutex);
        if (m_formatCtx) {
            const bool customIO = (m_formatCtx->flags & AVFMT_FLAG_CUSTOM_IO) != 0;
            AVIOContext* io = customIO ? m_formatCtx->pb : nullptr;
            m_formatCtx->interrupt_callback = {nullptr, nullptr};
            avformat_close_input(&m_formatCtx);
            AbstractAVIOContext::freeContext(io);
        }
        if (m_customIO) {
            m_customIO->close();
            m_customIO.reset();
        }
    }
    m_duration = 0;
    m_operationQueue.cancelAllOperations();
}

// --- opening ----------------------------------------------------------------------------------

void MEPlayerItem::openThread() {
    {
        std::lock_guard lock(m_formatMutex);
        if (m_formatCtx) avformat_close_input(&m_formatCtx);
        m_formatCtx = avformat_alloc_context();
    }
    if (!m_formatCtx) {
        fail(TesselError(TesselErrorCode::formatCreate));
        return;
    }
    m_formatCtx->interrupt_callback = {&MEPlayerItem::interrupt, this};
    QVariantMap formatOptions = m_options->formatContextOptions.get();
    setHttpProxy(formatOptions, m_url);
    if (!m_url.isLocalFile() && !formatOptions.contains(QStringLiteral("protocol_whitelist")))
        formatOptions.insert(QStringLiteral("protocol_whitelist"), QString::fromLatin1(kNetworkProtocols));
    AVDictionary* dictionary = avOptions(formatOptions);
    AVIOContext* customIO = nullptr;
    if ((m_customIO = m_options->process(m_url))) {
        customIO = m_customIO->getContext();
        m_formatCtx->pb = customIO;
    }
    const std::string input =
        (m_url.isLocalFile() ? m_url.toLocalFile() : m_url.toString(QUrl::FullyEncoded)).toStdString();
    AVFormatContext* context = m_formatCtx;
    const int opened = avformat_open_input(&context, input.c_str(), nullptr, &dictionary);
    av_dict_free(&dictionary);
    if (opened < 0) {
        {
            // FFmpeg freed the context; custom I/O stays ours to free.
            std::lock_guard lock(m_formatMutex);
            m_formatCtx = nullptr;
            AbstractAVIOContext::freeContext(customIO);
        }
        if (opened == AVERROR_EOF) {
            if (MEPlayerDelegate* delegate = m_delegate.load()) delegate->sourceDidFinished();
            return;
        }
        fail(makeError(TesselErrorCode::formatOpenInput, opened));
        return;
    }
    m_options->openTime = currentMediaTime();
    m_formatCtx->flags |= AVFMT_FLAG_GENPTS;
    if (m_options->nobuffer) m_formatCtx->flags |= AVFMT_FLAG_NOBUFFER;
    if (const auto probesize = m_options->probesize.get()) m_formatCtx->probesize = *probesize;
    if (const auto analyze = m_options->maxAnalyzeDuration.get()) m_formatCtx->max_analyze_duration = *analyze;

    const int found = avformat_find_stream_info(m_formatCtx, nullptr);
    if (found < 0) {
        fail(makeError(TesselErrorCode::formatFindStreamInfo, found));
        std::lock_guard lock(m_formatMutex);
        AVIOContext* io = (m_formatCtx->flags & AVFMT_FLAG_CUSTOM_IO) ? m_formatCtx->pb : nullptr;
        avformat_close_input(&m_formatCtx);
        AbstractAVIOContext::freeContext(io);
        return;
    }
    if (m_formatCtx->pb) m_formatCtx->pb->eof_reached = 0;
    const AVInputFormat* format = m_formatCtx->iformat;
    m_options->findTime = currentMediaTime();
    m_options->formatName.set(QString::fromUtf8(format->name));
    m_seekByBytes = (format->flags & AVFMT_TS_DISCONT) && !(format->flags & AVFMT_NO_BYTE_SEEK) &&
                    std::string_view(format->name) != "ogg";
    if (m_formatCtx->start_time != AV_NOPTS_VALUE) {
        m_startTime = MediaTime{m_formatCtx->start_time, 1000000};
        m_audioClock.setTime(m_startTime);
        m_videoClock.setTime(m_startTime);
    }
    // Whole seconds: the fraction is dropped.
    const int64_t duration = std::max<int64_t>(m_formatCtx->duration, 0) / 1000000;
    m_duration = static_cast<double>(duration);
    m_fileSize = static_cast<double>(m_formatCtx->bit_rate) * static_cast<double>(duration) * 0.125;
    createTracks();
    m_chapters.clear();
    for (unsigned i = 0; i < m_formatCtx->nb_chapters; ++i) {
        const AVChapter* chapter = m_formatCtx->chapters[i];
        if (!chapter) continue;
        const Timebase timebase = toTimebase(chapter->time_base);
        const auto metadata = toDictionary(chapter->metadata);
        const auto title = metadata.find("title");
        m_chapters.push_back({timebase.seconds(chapter->start), timebase.seconds(chapter->end),
                              title == metadata.end() ? std::string() : title->second});
    }
    if (m_options->outputURL.get())
        TSLog(LogLevel::warning, [] { return "recording is not available: the input plays without it"; });
    m_tracksReady = true;
    if (!m_videoTrack && !m_audioTrack) {
        // The engine player treats a failure without an error as a normal end: name the cause.
        fail(TesselError::withDescription("The input has no playable audio or video stream"));
        return;
    }
    if (setState(MESourceState::opened)) startReadOperation();
}

void MEPlayerItem::createTracks() {
    m_subtitleTracks.clear();
    m_assetTracks.clear();
    m_videoAudioTracks.clear();
    m_videoTrack.reset();
    m_audioTrack.reset();
    TSOptions* options = m_options.get();
    std::vector<std::shared_ptr<FFmpegAssetTrack>> videos, audios;
    for (unsigned i = 0; i < m_formatCtx->nb_streams; ++i) {
        AVStream* stream = m_formatCtx->streams[i];
        stream->discard = AVDISCARD_ALL;
        std::shared_ptr<FFmpegAssetTrack> track = FFmpegAssetTrack::make(stream);
        if (!track) continue;
        track->seekByBytes = m_seekByBytes;
        if (track->mediaType() == MediaType::subtitle) {
            auto subtitle = std::make_shared<SubtitleTrack>(MediaType::subtitle, 255, options);
            track->subtitle = subtitle;
            m_subtitleTracks.push_back(subtitle);
        } else if (track->mediaType() == MediaType::video) {
            videos.push_back(track);
        } else if (track->mediaType() == MediaType::audio) {
            audios.push_back(track);
        }
        m_assetTracks.push_back(track);
    }
    auto asPlayerTracks = [](const std::vector<std::shared_ptr<FFmpegAssetTrack>>& tracks) {
        return std::vector<std::shared_ptr<MediaPlayerTrack>>(tracks.begin(), tracks.end());
    };
    auto wantedStream = [](const std::optional<int>& index, const std::vector<std::shared_ptr<FFmpegAssetTrack>>& tracks) {
        return index && *index >= 0 && *index < static_cast<int>(tracks.size()) ? tracks[*index]->trackID() : -1;
    };

    int bestVideo = -1;
    if (!options->videoDisable) {
        if (videos.empty()) {
            bestVideo = av_find_best_stream(m_formatCtx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        } else {
            const int wanted = wantedStream(options->wantedVideo(asPlayerTracks(videos)), videos);
            bestVideo = av_find_best_stream(m_formatCtx, AVMEDIA_TYPE_VIDEO, wanted, -1, nullptr, 0);
            const auto chosen = std::find_if(videos.begin(), videos.end(),
                                             [&](const auto& track) { return track->trackID() == bestVideo; });
            if (chosen != videos.end()) {
                const std::shared_ptr<FFmpegAssetTrack>& track = *chosen;
                track->stream()->discard = AVDISCARD_DEFAULT;
                const double rotation = track->rotation();
                auto near = [&](double angle) { return std::abs(rotation - angle) <= 1; };
                if (rotation > 0 && options->autoRotate) {
                    options->hardwareDecode = false;
                    options->videoFilters.with([&](QStringList& filters) {
                        if (near(90)) filters.append("transpose=clock");
                        else if (near(180)) filters << "hflip" << "vflip";
                        else if (near(270)) filters.append("transpose=cclock");
                        else if (rotation != 1) filters.append(QStringLiteral("rotate=%1*PI/180").arg(track->rotation()));
                    });
                }
                QSizeF size = track->formatDescription() ? track->formatDescription()->naturalSize() : QSizeF();
                if (near(90) || near(270)) size = size.transposed();
                m_naturalSize = size;
                options->process(static_cast<MediaPlayerTrack&>(*track));
                const uint8_t capacity =
                    options->videoFrameMaxCount(track->nominalFrameRate(), m_naturalSize, m_duration == 0);
                m_isAsyncVideo = !options->syncDecodeVideo;
                if (m_isAsyncVideo) m_videoTrack = std::make_shared<AsyncPlayerItemTrack<VideoVTBFrame>>(MediaType::video, capacity, options);
                else m_videoTrack = std::make_shared<VideoTrack>(MediaType::video, capacity, options);
                m_videoTrack->setDelegate(this);
                // An attached cover picture does not count for buffering.
                if (track->codecpar()->codec_id != AV_CODEC_ID_MJPEG) m_videoAudioTracks.push_back(m_videoTrack.get());
                // Bit-rate adaptation between variants is not built: the chosen variant plays.
            }
        }
    }

    if (audios.empty()) {
        av_find_best_stream(m_formatCtx, AVMEDIA_TYPE_AUDIO, -1, bestVideo, nullptr, 0);
        return;
    }
    const int wanted = wantedStream(options->wantedAudio(asPlayerTracks(audios)), audios);
    const int bestAudio = av_find_best_stream(m_formatCtx, AVMEDIA_TYPE_AUDIO, wanted, bestVideo, nullptr, 0);
    std::shared_ptr<FFmpegAssetTrack> track;
    if (bestAudio <= 0) {
        track = audios.front();
    } else {
        const auto chosen = std::find_if(audios.begin(), audios.end(),
                                         [&](const auto& candidate) { return candidate->trackID() == bestAudio; });
        if (chosen != audios.end()) track = *chosen;
    }
    if (!track || track->codecpar()->codec_id == AV_CODEC_ID_NONE) return;
    track->stream()->discard = AVDISCARD_DEFAULT;
    options->process(static_cast<MediaPlayerTrack&>(*track));
    float fps = 0;
    for (const auto& audio : audios) fps = std::max(fps, audio->nominalFrameRate());
    const int channels = track->audioDescriptor() ? track->audioDescriptor()->channelCount() : 2;
    const uint8_t capacity = options->audioFrameMaxCount(fps, channels);
    m_isAsyncAudio = !options->syncDecodeAudio;
    if (!m_isAsyncAudio) m_audioTrack = std::make_shared<AudioTrack>(MediaType::audio, capacity, options);
    else m_audioTrack = std::make_shared<AsyncPlayerItemTrack<AudioFrame>>(MediaType::audio, capacity, options);
    m_audioTrack->setDelegate(this);
    m_videoAudioTracks.push_back(m_audioTrack.get());
    m_isAudioStalled = false;
}

// --- reading ----------------------------------------------------------------------------------

void MEPlayerItem::startReadOperation() {
    std::lock_guard lock(m_operationMutex);
    if (m_state == MESourceState::closed) return;
    m_readOperation =
        m_operationQueue.addOperation("_read", [this](SerialWorkQueue::Operation& operation) { readThread(operation); });
}

void MEPlayerItem::readThread(SerialWorkQueue::Operation& operation) {
    if (m_state == MESourceState::opened) {
        const double startPlayTime = m_options->startPlayTime;
        if (startPlayTime > 0) {
            const double began = currentMediaTime();
            const MediaTime target = m_startTime + MediaTime::fromSeconds(startPlayTime, 1000000);
            const int64_t value = static_cast<int64_t>(std::llround(target.seconds() * 1e6));
            avformat_seek_file(m_formatCtx, -1, std::numeric_limits<int64_t>::min(), value,
                               std::numeric_limits<int64_t>::max(), m_seekByBytes ? AVSEEK_FLAG_BYTE : 0);
            m_audioClock.setTime(target);
            m_videoClock.setTime(target);
            TSLog(LogLevel::warning, [&] {
                return "start PlayTime: " + seconds(target.seconds()) + " spend Time: " + seconds(currentMediaTime() - began);
            });
        }
        changeState(MESourceState::opened, MESourceState::reading);
    }
    const MESourceState state = m_state;
    if (state != MESourceState::reading && state != MESourceState::seeking && state != MESourceState::paused) return;
    forEachTrack([](auto& track) { track.decode(); });
    int failures = 0;
    while (!operation.isCancelled()) {
        switch (m_state.load()) {
        case MESourceState::paused: {
            std::unique_lock lock(m_conditionMutex);
            m_condition.wait(lock, [&] { return m_state != MESourceState::paused || operation.isCancelled(); });
            break;
        }
        case MESourceState::reading:
            // At the end the operation is over: a seek from `finished` starts the next one.
            if (!readPacket(operation, failures)) return;
            break;
        case MESourceState::seeking: executeSeek(); break;
        default: return;
        }
    }
}

bool MEPlayerItem::readPacket(SerialWorkQueue::Operation& operation, int& failures) {
    auto packet = std::make_shared<Packet>();
    if (!packet->corePacket()) return true;
    const int result = av_read_frame(m_formatCtx, packet->corePacket());
    const MESourceState state = m_state;
    if (state == MESourceState::closed) return true;
    if (result < 0) {
        const bool endOfInput = result == AVERROR_EOF || (m_formatCtx->pb && avio_feof(m_formatCtx->pb));
        if (!endOfInput) {
            if (result == AVERROR_EXIT) return true;
            // Try again later; a seek, a pause or a shutdown ends the wait early.
            const auto pause = std::min<std::chrono::milliseconds>(kFirstRetryPause * (1 << std::min(failures, 6)),
                                                                   kLongestRetryPause);
            ++failures;
            std::unique_lock lock(m_conditionMutex);
            m_condition.wait_for(lock, pause, [&] { return m_state != MESourceState::reading || operation.isCancelled(); });
            return true;
        }
        failures = 0;
        bool looping = false;
        forEachTrack([&](auto& track) { looping = looping || track.isLoopModel(); });
        if (m_options->isLoopPlay && !looping) {
            forEachTrack([](auto& track) { track.setIsLoopModel(true); });
            av_seek_frame(m_formatCtx, -1, m_startTime.isValid() ? m_startTime.value * 1000000 / m_startTime.timescale : 0,
                          AVSEEK_FLAG_BACKWARD);
            return true;
        }
        forEachTrack([](auto& track) { track.putEndOfFile(); });
        // Nothing is left to read: the read operation ends until a seek starts another one.
        return !changeState(MESourceState::reading, MESourceState::finished);
    }
    failures = 0;
    // A seek asked for while this packet was being read makes it stale.
    if (state == MESourceState::seeking) return true;
    AVPacket* core = packet->corePacket();
    if (core->size == 0) return true;
    const auto assetTrack = std::find_if(m_assetTracks.begin(), m_assetTracks.end(),
                                         [&](const auto& track) { return track->trackID() == core->stream_index; });
    if (assetTrack == m_assetTracks.end() || !(*assetTrack)->isEnabled()) return true;
    const std::shared_ptr<FFmpegAssetTrack>& track = *assetTrack;
    packet->setAssetTrack(track, track->timebase());
    switch (track->mediaType()) {
    case MediaType::video:
        if (!m_videoTrack) return true;
        if (m_options->readVideoTime == 0) m_options->readVideoTime = currentMediaTime();
        m_videoTrack->putPacket(std::move(packet));
        break;
    case MediaType::audio:
        if (!m_audioTrack) return true;
        if (m_options->readAudioTime == 0) m_options->readAudioTime = currentMediaTime();
        m_audioTrack->putPacket(std::move(packet));
        break;
    default:
        if (track->subtitle) track->subtitle->putPacket(std::move(packet));
        break;
    }
    return true;
}

MEPlayerItem::SeekRequest MEPlayerItem::seekRequest(double startSeconds, double seekTime, double clockSeconds,
                                                    int seekFlags, bool byBytes, int64_t bitRate, int64_t position) {
    SeekRequest request;
    int64_t distance = static_cast<int64_t>(startSeconds + seekTime - clockSeconds);
    request.flags = seekFlags;
    if (byBytes) {
        distance = bitRate >= 0 ? distance * bitRate / 8 : distance * 180000;
        request.target = position + distance;
        request.flags |= AVSEEK_FLAG_BYTE;
    } else {
        distance *= 1000000;
        request.target = static_cast<int64_t>(clockSeconds) * 1000000 + distance;
    }
    request.minimum = distance > 0 ? request.target - distance + 2 : std::numeric_limits<int64_t>::min();
    request.maximum = distance < 0 ? request.target - distance - 2 : std::numeric_limits<int64_t>::max();
    return request;
}

void MEPlayerItem::executeSeek() {
    double target;
    {
        std::lock_guard lock(m_seekMutex);
        target = m_seekTime;
    }
    const TSClock& master = masterClock();
    const double clock = master.time().seconds();
    int64_t position = m_videoClock.position();
    if (position < 0) position = m_audioClock.position();
    if (position < 0 && m_seekByBytes && m_formatCtx->pb) position = avio_seek(m_formatCtx->pb, 0, SEEK_CUR);
    const SeekRequest request = seekRequest(m_startTime.seconds(), target, clock, m_options->seekFlags, m_seekByBytes,
                                            m_formatCtx->bit_rate, position);
    const double began = currentMediaTime();
    int result = avformat_seek_file(m_formatCtx, -1, request.minimum, request.target, request.maximum, request.flags);
    if (result < 0 && (request.flags & AVSEEK_FLAG_BACKWARD)) {
        TSLog(LogLevel::warning, [&] { return "seek to " + seconds(target) + " failed. seekFlags remove BACKWARD"; });
        m_options->seekFlags &= ~AVSEEK_FLAG_BACKWARD;
        result = avformat_seek_file(m_formatCtx, -1, request.minimum, request.target, request.maximum,
                                    request.flags & ~AVSEEK_FLAG_BACKWARD);
    }
    TSLog(LogLevel::warning, [&] { return "seek to " + seconds(target) + " spend Time: " + seconds(currentMediaTime() - began); });
    if (m_state == MESourceState::closed) return;
    forEachTrack([&](auto& track) { track.seek(target); });
    std::function<void(bool)> completion;
    {
        std::lock_guard lock(m_seekMutex);
        // A newer request came in meanwhile: the loop executes it next, with its completion.
        if (m_seekTime != target) return;
        completion = std::move(m_seekingCompletionHandler);
        m_seekingCompletionHandler = nullptr;
        m_isSeek = true;
        m_didReportFinish = false;
        const MediaTime time = MediaTime::fromSeconds(target, std::max(master.time().timescale, 1)) + m_startTime;
        m_audioClock.setTime(time);
        m_videoClock.setTime(time);
        changeState(MESourceState::seeking, MESourceState::reading);
    }
    answer(std::move(completion), result >= 0);
}

void MEPlayerItem::seek(double time, std::function<void(bool)> completion) {
    std::function<void(bool)> unanswered;
    bool restart = false;
    bool flushTracks = false;
    {
        // The read thread ends a seek under this lock too: a request is either executed or
        // finds the seek still pending, never lost in between.
        std::lock_guard lock(m_seekMutex);
        while (true) {
            const MESourceState current = m_state.load();
            if (current == MESourceState::seeking) {
                unanswered = std::move(m_seekingCompletionHandler);
            } else if (current == MESourceState::finished) {
                if (!changeState(current, MESourceState::seeking)) continue;
                restart = true;
            } else if (current == MESourceState::reading || current == MESourceState::paused) {
                if (!changeState(current, MESourceState::seeking)) continue;
                flushTracks = true;
            } else {
                unanswered = std::move(completion);
                break;
            }
            m_seekTime = time;
            m_seekingCompletionHandler = std::move(completion);
            break;
        }
    }
    if (m_tracksReady) m_isAudioStalled = !m_audioTrack;
    answer(std::move(unanswered), false);
    if (flushTracks) {
        wakeReadLoop();
        forEachTrack([&](auto& track) { track.seek(time); });
    }
    if (restart) startReadOperation();
}

// --- buffering --------------------------------------------------------------------------------

MEPlayerItem::BufferingAction MEPlayerItem::bufferingAction(const LoadingState& loadingState, double maxBufferDuration) {
    if (!loadingState.isPlayable) return BufferingAction::resume;
    if (loadingState.loadedTime > maxBufferDuration) return BufferingAction::pause;
    if (loadingState.loadedTime < maxBufferDuration / 2) return BufferingAction::resume;
    return BufferingAction::keep;
}

void MEPlayerItem::codecDidChangeCapacity() {
    if (!m_tracksReady) return;
    const LoadingState loadingState = m_options->playable(m_videoAudioTracks, m_isFirst, m_isSeek);
    if (MEPlayerDelegate* delegate = m_delegate.load()) delegate->sourceDidChange(loadingState);
    if (loadingState.isPlayable) {
        m_isFirst = false;
        m_isSeek = false;
    }
    switch (bufferingAction(loadingState, m_options->maxBufferDuration)) {
    case BufferingAction::pause: changeState(MESourceState::reading, MESourceState::paused); break;
    case BufferingAction::resume: resumeReading(); break;
    case BufferingAction::keep: break;
    }
    const MESourceState state = m_state;
    const bool consumed = m_frameTaken.exchange(false);
    if (!consumed && loadingState.isPlayable && (state == MESourceState::paused || state == MESourceState::finished)) {
        // Playable with reading stopped and no frame taken since the last check: only an output
        // taking frames can change what the check decides, so it sleeps until one does (a paused
        // player then costs nothing). Asleep is marked after the stop, so that a wake-up in
        // between still restarts the timer.
        setTimerRunning(false);
        m_checkAsleep = true;
    }
}

void MEPlayerItem::frameTaken() {
    m_frameTaken.store(true, std::memory_order_relaxed);
    if (m_checkAsleep.load(std::memory_order_relaxed) && m_checkAsleep.exchange(false)) setTimerRunning(true);
}

void MEPlayerItem::resumeReading() {
    if (changeState(MESourceState::paused, MESourceState::reading)) wakeReadLoop();
}

void MEPlayerItem::codecDidFinished(CapacityProtocol& track) {
    if (m_audioTrack && &track == static_cast<CapacityProtocol*>(m_audioTrack.get())) m_isAudioStalled = true;
    for (const CapacityProtocol* buffering : m_videoAudioTracks)
        if (!buffering->isEndOfFile() || buffering->frameCount() > 0 || buffering->packetCount() > 0) return;
    // Every output thread that finds the tracks drained calls here; the end is reported once.
    if (m_didReportFinish.exchange(true)) return;
    if (MEPlayerDelegate* delegate = m_delegate.load()) delegate->sourceDidFinished();
    setTimerRunning(false);
    if (!m_options->isLoopPlay) return;
    m_isAudioStalled = !m_audioTrack;
    if (m_audioTrack) m_audioTrack->setIsLoopModel(false);
    if (m_videoTrack) m_videoTrack->setIsLoopModel(false);
    m_didReportFinish = false;
    setTimerRunning(true);
    if (m_state == MESourceState::finished) {
        // Runs on an output thread: the request goes through the main thread like any seek.
        runOnMainThread(this, [this] { seek(0, nullptr); });
    }
}

// --- render source ----------------------------------------------------------------------------

std::shared_ptr<VideoVTBFrame> MEPlayerItem::getVideoOutputRender(bool force) {
    if (!m_tracksReady || !m_videoTrack) return nullptr;
    ClockProcessType verdict = force ? ClockProcessType::next : ClockProcessType::remain;
    std::shared_ptr<VideoVTBFrame> frame;
    if (force) {
        frame = m_videoTrack->getOutputRender();
    } else {
        frame = m_videoTrack->getOutputRender([&](const std::shared_ptr<VideoVTBFrame>& head, int count) {
            const double time = head->timebase().seconds(head->timestamp);
            const auto [difference, result] = m_options->videoClockSync(masterClock(), time, head->fps(), count);
            m_dynamicInfo->audioVideoSyncDiff = difference;
            verdict = result;
            return result != ClockProcessType::remain;
        });
    }
    auto* async = m_isAsyncVideo ? static_cast<AsyncPlayerItemTrack<VideoVTBFrame>*>(m_videoTrack.get()) : nullptr;
    switch (verdict) {
    case ClockProcessType::dropNextFrame:
        if (m_videoTrack->getOutputRender()) ++m_dynamicInfo->droppedVideoFrameCount;
        break;
    case ClockProcessType::dropNextPacket:
        if (async && async->popNonKeyPacket()) ++m_dynamicInfo->droppedVideoPacketCount;
        break;
    case ClockProcessType::dropGOPPacket:
        if (async)
            while (async->popNonKeyPacket()) ++m_dynamicInfo->droppedVideoPacketCount;
        break;
    case ClockProcessType::flush: {
        const int count = m_videoTrack->outputRenderQueue.count();
        m_videoTrack->outputRenderQueue.flush();
        m_dynamicInfo->droppedVideoFrameCount += static_cast<uint32_t>(count);
        break;
    }
    case ClockProcessType::seek:
        m_videoTrack->outputRenderQueue.flush();
        m_videoTrack->setSeekTime(masterClock().time().seconds());
        break;
    case ClockProcessType::remain:
    case ClockProcessType::next: break;
    }
    if (frame) frameTaken();
    return frame;
}

std::shared_ptr<AudioFrame> MEPlayerItem::getAudioOutputRender() {
    if (!m_tracksReady || !m_audioTrack) return nullptr;
    // No audio recognisers exist in this build: the frame goes to the output alone.
    std::shared_ptr<AudioFrame> frame = m_audioTrack->getOutputRender();
    if (frame) frameTaken();
    return frame;
}

void MEPlayerItem::setAudio(MediaTime time, int64_t position) {
    // Stamped now: the clock must not lag by however long the main thread takes to run the update.
    const double reported = currentMediaTime();
    runOnMainThread(this, [this, time, position, reported] { m_audioClock.set(time, position, reported); });
}

void MEPlayerItem::setVideo(MediaTime time, int64_t position) {
    m_videoClock.set(time, position);
    ++m_videoDisplayCount;
    const double now = m_videoClock.lastMediaTime();
    const double window = now - m_lastVideoDisplayTime;
    if (window > 1.0) {
        m_dynamicInfo->setDisplayFPS(m_videoDisplayCount / window);
        m_videoDisplayCount = 0;
        m_lastVideoDisplayTime = now;
    }
}

double MEPlayerItem::currentPlaybackTime() const {
    if (m_state == MESourceState::seeking) {
        std::lock_guard lock(m_seekMutex);
        return m_seekTime;
    }
    return (masterClock().time() - startTime()).seconds();
}

}  // namespace tessel
