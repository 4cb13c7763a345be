#include "desktop/tessel/engine/item/me_player_item.h"

#include "desktop/tessel/engine/item/track_choice.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_errors.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_log_hook.h"
#include "desktop/tessel/engine/core/run_on_main_thread.h"
#include "desktop/tessel/engine/core/ts_log.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tessel {

namespace {

// Completions always run later on the main thread, whoever answers them and whatever happens
// to the item in between.
void answer(std::function<void(bool)> completion, bool result) {
    if (completion)
        runLaterOnMainThread([completion = std::move(completion), result] { completion(result); });
}

}  // namespace

MEPlayerItem::MEPlayerItem(QUrl url, std::shared_ptr<TSOptions> options)
    : m_url(std::move(url)),
      m_options(std::move(options)),
      m_dynamicInfo(std::make_unique<DynamicInfo>(
          [this] { return m_input.metadata(); }, [this] { return m_input.bytesRead(); },
          [this] {
              return m_tracksReady && m_audioTrack ? static_cast<int>(m_audioTrack->bitrate() * 8) : 0;
          },
          [this] {
              return m_tracksReady && m_videoTrack ? static_cast<int>(m_videoTrack->bitrate() * 8) : 0;
          })),
      m_render(*m_options, *m_dynamicInfo,
               [this] {
                   m_buffering.frameTaken();
                   if (m_readWaitsForRoom.load(std::memory_order_relaxed)) wakeReadLoop();
               }),
      m_buffering(
          *m_options,
          {[this](const LoadingState& loadingState) {
               notify([&](MEPlayerDelegate& delegate) { delegate.sourceDidChange(loadingState); });
               adapt(loadingState);
           },
           [this](BufferingCheck::Action action) { act(action); },
           [this] { return m_state == MESourceState::paused || m_state == MESourceState::finished; }}),
      m_operationQueue("Tessel_MEPlayerItem") {
    installFFmpegLogHook();
}

MEPlayerItem::~MEPlayerItem() {
    setDelegate(nullptr);
    shutdown();
    m_operationQueue.waitUntilAllOperationsAreFinished();
}

void MEPlayerItem::setDelegate(MEPlayerDelegate* delegate) {
    std::lock_guard lock(m_delegateMutex);
    m_delegate = delegate;
}

template <typename Report>
void MEPlayerItem::notify(Report&& report) {
    // The delegate is set on the main thread, so a report there needs no lock; and takes none, as
    // it may lead its delegate to replace this item then and there.
    std::unique_lock lock(m_delegateMutex, std::defer_lock);
    if (!isMainThread()) lock.lock();
    if (m_delegate) report(*m_delegate);
}

std::optional<TesselError> MEPlayerItem::error() const {
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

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
            notify([](MEPlayerDelegate& delegate) { delegate.sourceDidOpened(); });
            break;
        case MESourceState::reading:
            m_buffering.setRunning(true);
            break;
        case MESourceState::closed:
            m_buffering.close();
            break;
        case MESourceState::failed:
            m_buffering.setRunning(false);
            notify([this](MEPlayerDelegate& delegate) { delegate.sourceDidFailed(error()); });
            break;
        default:
            break;
    }
}

void MEPlayerItem::wakeReadLoop() {
    { std::lock_guard lock(m_conditionMutex); }
    m_condition.notify_all();
}

bool MEPlayerItem::rest(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done,
                        std::optional<std::chrono::milliseconds> timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
    while (!done()) {
        // Requests are set before the wake takes the lock: one checked here is never missed.
        if (m_recording.hasRequest()) {
            lock.unlock();
            m_recording.applyRequests(m_input.get());
            lock.lock();
            continue;
        }
        if (!timeout)
            m_condition.wait(lock);
        else if (m_condition.wait_until(lock, until) == std::cv_status::timeout)
            return done();
    }
    return true;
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
    return state == MESourceState::finished || state == MESourceState::closed ||
           state == MESourceState::failed;
}

MEPlayerItem* MEPlayerItem::fromInterruptCallback(int (*callback)(void*), void* opaque) {
    return callback == &MEPlayerItem::interrupt ? static_cast<MEPlayerItem*>(opaque) : nullptr;
}

void MEPlayerItem::urlLog(std::string_view message) {
    m_options->urlIO(message);
    if (!message.starts_with("Will reconnect at") || !m_tracksReady) return;
    const double now = m_render.masterClock().time().seconds();
    if (m_videoTrack) m_videoTrack->setSeekTime(now);
    if (m_audioTrack) m_audioTrack->setSeekTime(now);
}

// --- life cycle -------------------------------------------------------------------------------

void MEPlayerItem::prepareToPlay() {
    if (!changeState(MESourceState::idle, MESourceState::opening)) return;
    m_options->prepareTime = currentMediaTime();
    std::lock_guard lock(m_operationMutex);
    m_openOperation =
        m_operationQueue.addOperation("_open", [this](SerialWorkQueue::Operation&) { openThread(); });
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
        if (m_readOperation)
            m_readOperation->cancel();
        else if (m_openOperation)
            m_openOperation->cancel();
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
        forEachTrack([](auto& track) { track.waitUntilStopped(); });
        forEachTrack([](auto& track) { track.releaseDecoders(); });
    }
    TSLog(LogLevel::debug,
          [&] { return "Tessel_MEPlayerItem: close the input of " + m_url.toDisplayString().toStdString(); });
    // The read operation is over: the recording ends before its input goes.
    m_recording.close();
    for (const auto& track : m_assetTracks) track->detachStream();
    m_input.close();
    m_duration = 0;
    m_operationQueue.cancelAllOperations();
}

// --- opening ----------------------------------------------------------------------------------

void MEPlayerItem::openThread() {
    std::optional<TesselError> error;
    switch (m_input.open(m_url, *m_options, {&MEPlayerItem::interrupt, this}, error)) {
        case InputContext::Opened::yes:
            break;
        case InputContext::Opened::endedAtOnce:
            notify([](MEPlayerDelegate& delegate) { delegate.sourceDidFinished(); });
            return;
        case InputContext::Opened::failed:
            fail(std::move(error));
            return;
    }
    const AVFormatContext* input = m_input.get();
    m_seekByBytes = m_input.seekByBytes();
    if (input->start_time != AV_NOPTS_VALUE) {
        m_startTime = MediaTime{input->start_time, 1000000};
        m_render.setClocks(m_startTime);
    }
    // Whole seconds: the fraction is dropped.
    const int64_t duration = std::max<int64_t>(input->duration, 0) / 1000000;
    m_duration = static_cast<double>(duration);
    m_fileSize = static_cast<double>(input->bit_rate) * static_cast<double>(duration) * 0.125;
    createTracks();
    m_chapters = m_input.chapters();
    if (const std::optional<QUrl> output = m_options->outputURL.get()) {
        startRecord(*output);
        m_recording.applyRequests(input);
    }
    m_tracksReady = true;
    if (!m_videoTrack && !m_audioTrack) {
        // The engine player treats a failure without an error as a normal end: name the cause.
        fail(TesselError::withDescription("The input has no playable audio or video stream"));
        return;
    }
    // The playback time reads the start position from the moment the item is open, not only
    // once the read thread has gone there.
    m_render.setClocks(startPosition());
    if (setState(MESourceState::opened)) startReadOperation();
}

namespace {
// The last seconds of an item, in which a start counts as one past its end: three, or a twentieth
// of a short item.
double finishedMargin(double duration) { return std::min(3.0, duration / 20); }
}  // namespace

MediaTime MEPlayerItem::startPosition() const {
    const double startPlayTime = m_options->startPlayTime;
    // A start in the item's last seconds is a start from its beginning: a resume point saved as
    // a video ended plays it again rather than opening on its last picture.
    const double duration = m_duration.load();
    if (startPlayTime <= 0 || (duration > 0 && startPlayTime >= duration - finishedMargin(duration)))
        return m_startTime;
    return m_startTime + MediaTime::fromSeconds(startPlayTime, 1000000);
}

void MEPlayerItem::createTracks() {
    m_subtitleTracks.clear();
    m_assetTracks.clear();
    AssetTracks videos, audios;
    for (const std::shared_ptr<FFmpegAssetTrack>& track : m_input.makeAssetTracks()) {
        if (track->mediaType() == MediaType::subtitle) {
            auto subtitle = std::make_shared<SubtitleTrack>(MediaType::subtitle, 255, m_options.get());
            track->subtitle = subtitle;
            m_subtitleTracks.push_back(subtitle);
        } else if (track->mediaType() == MediaType::video) {
            videos.push_back(track);
        } else if (track->mediaType() == MediaType::audio) {
            audios.push_back(track);
        }
        m_assetTracks.push_back(track);
    }
    const VideoChoice video = chooseVideoTrack(m_input.get(), videos, *m_options, m_duration == 0);
    m_videoTrack = video.track;
    m_naturalSize = video.naturalSize;
    for (const auto& track : videos)
        if (track->trackID() == video.stream && video.track)
            m_adaptation.setUp(videos, *track, m_duration, *m_options);
    m_audioTrack = chooseAudioTrack(m_input.get(), audios, video.stream, *m_options);
    std::vector<const CapacityProtocol*> buffered;
    m_videoLeadsSeeks = m_videoTrack && video.countsForBuffering;
    if (m_videoLeadsSeeks) buffered.push_back(m_videoTrack.get());
    if (m_audioTrack) buffered.push_back(m_audioTrack.get());
    forEachTrack([this](auto& track) { track.setDelegate(this); });
    m_buffering.setTracks(std::move(buffered));
    m_render.setTracks(m_videoTrack, m_audioTrack);
}

// --- reading ----------------------------------------------------------------------------------

void MEPlayerItem::startReadOperation() {
    std::lock_guard lock(m_operationMutex);
    if (m_state == MESourceState::closed) return;
    m_readOperation = m_operationQueue.addOperation(
        "_read", [this](SerialWorkQueue::Operation& operation) { readThread(operation); });
}

void MEPlayerItem::readThread(SerialWorkQueue::Operation& operation) {
    if (m_state == MESourceState::opened) {
        // The clocks are there already.
        if (m_options->startPlayTime > 0) {
            const MediaTime start = startPosition();
            m_input.seekToStart(start);
            // The demuxer lands on the key frame at or before the start: an accurate item drops
            // what decodes before it, as after a seek, so playback starts where it was asked to.
            if (m_options->isAccurateSeek && start.seconds() > m_startTime.seconds()) {
                if (m_videoTrack) m_videoTrack->setSeekTime(start.seconds());
                if (m_audioTrack) m_audioTrack->setSeekTime(start.seconds());
            }
        }
        changeState(MESourceState::opened, MESourceState::reading);
    }
    const MESourceState state = m_state;
    if (state != MESourceState::reading && state != MESourceState::seeking && state != MESourceState::paused)
        return;
    forEachTrack([](auto& track) { track.decode(); });
    int failures = 0;
    while (!operation.isCancelled()) {
        switch (m_state.load()) {
            case MESourceState::paused: {
                std::unique_lock lock(m_conditionMutex);
                rest(lock, [&] { return m_state != MESourceState::paused || operation.isCancelled(); });
                break;
            }
            case MESourceState::reading:
                // At the end the operation is over: a seek from `finished` starts the next one.
                if (!readPacket(operation, failures)) return;
                waitWhileFull(operation);
                break;
            case MESourceState::seeking:
                executeSeek();
                break;
            default:
                return;
        }
    }
}

bool MEPlayerItem::readPacket(SerialWorkQueue::Operation& operation, int& failures) {
    auto packet = std::make_shared<Packet>();
    for (const auto& track : m_assetTracks) track->applyToStream();
    int error = 0;
    const InputContext::Read result = m_input.read(*packet, error);
    const MESourceState state = m_state;
    if (state == MESourceState::closed) return true;
    if (result != InputContext::Read::packet) {
        if (result != InputContext::Read::end) {
            if (result == InputContext::Read::exit) return true;
            const std::optional<std::chrono::milliseconds> pause = InputContext::retryPause(failures++);
            if (!pause) {
                fail(makeError(TesselErrorCode::readFrame, error));
                return true;
            }
            // A seek, a pause or a shutdown ends the wait early.
            std::unique_lock lock(m_conditionMutex);
            rest(
                lock, [&] { return m_state != MESourceState::reading || operation.isCancelled(); }, *pause);
            return true;
        }
        failures = 0;
        if (m_options->isLoopPlay && !m_rewindRefused) {
            loopPass(operation);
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
    const auto assetTrack = std::find_if(m_assetTracks.begin(), m_assetTracks.end(), [&](const auto& track) {
        return track->trackID() == core->stream_index;
    });
    if (assetTrack == m_assetTracks.end() || !(*assetTrack)->isEnabled()) return true;
    // The demuxer may deliver streams it was told to discard: the recording follows the tracks played.
    if (m_recording.hasRequest()) m_recording.applyRequests(m_input.get());
    m_recording.write(m_input.get(), *core);
    const std::shared_ptr<FFmpegAssetTrack>& track = *assetTrack;
    packet->setAssetTrack(track, track->timebase());
    auto deliver = [&](const auto& playerTrack, std::atomic<double>& firstRead) {
        if (!playerTrack) return;
        if (firstRead == 0) firstRead = currentMediaTime();
        playerTrack->putPacket(std::move(packet));
    };
    switch (track->mediaType()) {
        case MediaType::video:
            deliver(m_videoTrack, m_options->readVideoTime);
            break;
        case MediaType::audio:
            deliver(m_audioTrack, m_options->readAudioTime);
            break;
        default:
            if (track->subtitle) track->subtitle->putPacket(std::move(packet));
            break;
    }
    return true;
}

void MEPlayerItem::waitWhileFull(SerialWorkQueue::Operation& operation) {
    // The main thread's buffering check comes too late to stop a fast source, which would queue
    // minutes of packets between two checks. The cap is never below what playable asks for.
    const double forward = m_options->preferredForwardBufferDuration();
    const double cap = std::max(m_options->maxBufferDuration.load(), forward);
    const auto full = [&] { return BufferingCheck::isFull(m_buffering.fill(), cap, forward); };
    if (!full()) return;
    m_readWaitsForRoom = true;
    {
        std::unique_lock lock(m_conditionMutex);
        // Held while full only; pausing reading there and resuming it below half is the
        // buffering check's. A decoder holding a frame its full output queue cannot take yet
        // brings the count back to the cap, where the check leaves reading as it is: waiting for
        // half there left the item reading, never paused, for as long as nothing played.
        // Woken by each frame taken; the timeout covers a count that falls without one.
        const auto done = [&] {
            return m_state != MESourceState::reading || operation.isCancelled() || !full();
        };
        while (!rest(lock, done, std::chrono::milliseconds(250))) {
        }
    }
    m_readWaitsForRoom = false;
}

void MEPlayerItem::loopPass(SerialWorkQueue::Operation& operation) {
    // One pass at a time is kept apart from the one playing out: the end of the input met again
    // before that one has played out waits for it, so that every pass ends exactly once.
    const bool pending = anyPlayingTrack([](const auto& track) { return track.isLoopModel(); });
    if (!pending) {
        // Refused, the input stays at its end, which the next read meets as a plain end.
        if (!m_input.rewind(m_startTime)) {
            m_rewindRefused = true;
            return;
        }
        forEachPlayingTrack([](auto& track) { track.setIsLoopModel(true); });
    }
    // A track that decodes as packets come takes those of the next pass only once this one has
    // played out.
    if (!pending && !anyPlayingTrack([](const auto& track) { return !track.keepsNextPassApart(); })) return;
    std::unique_lock lock(m_conditionMutex);
    rest(lock, [&] {
        return m_state != MESourceState::reading || operation.isCancelled() ||
               !anyPlayingTrack([](const auto& track) { return track.isLoopModel(); });
    });
}

void MEPlayerItem::executeSeek() {
    double target;
    {
        std::lock_guard lock(m_seekMutex);
        target = m_seekTime;
    }
    const TSClock& master = m_render.masterClock();
    const double keyInterval = m_videoTrack ? m_videoTrack->keyFrameInterval() : 0;
    const double lead = std::max(keyInterval, 1.0);
    // Without an index (transport streams) the demuxer lands on a packet at about the time asked
    // and the picture starts at the next key frame: ask one key-frame interval early.
    const double asked = m_seekByBytes ? std::max(target - lead, 0.0) : target;
    int result =
        m_input.seek(seekRequest(m_startTime.seconds(), asked, m_options->seekFlags), *m_options, target);
    if (result < 0 && m_seekByBytes && m_state != MESourceState::closed) {
        // Only an input that cannot seek by time goes by a byte estimate from where playback is.
        int64_t position = m_render.videoClock().position();
        if (position < 0) position = m_render.audioClock().position();
        if (position < 0) position = m_input.bytePosition();
        const SeekRequest request =
            byteSeekRequest(m_startTime.seconds(), target, master.time().seconds(), lead,
                            m_options->seekFlags, m_input.get()->bit_rate, position);
        result = m_input.seek(request, *m_options, target);
    }
    if (m_state == MESourceState::closed) return;
    // The tracks drop frames by their own timestamps, which count from the input's start time.
    const double streamTarget = target + m_startTime.seconds();
    forEachTrack([&](auto& track) { track.seek(streamTarget); });
    // Once the queues are flushed: a frame of before the seek taken in between would end the hold
    // at its old time, and the sound would run ahead while the picture decodes its way to the
    // target. Nothing new is queued before this thread reads on.
    if (m_videoLeadsSeeks) m_render.holdAudioUntilVideo();
    std::function<void(bool)> completion;
    {
        std::lock_guard lock(m_seekMutex);
        // A newer request came in meanwhile: the loop executes it next, with its completion.
        if (m_seekTime != target) return;
        completion = std::move(m_seekingCompletionHandler);
        m_seekingCompletionHandler = nullptr;
        m_buffering.didSeek();
        m_didReportFinish = false;
        m_render.setClocks(MediaTime::fromSeconds(target, std::max(master.time().timescale, 1)) +
                           m_startTime);
        changeState(MESourceState::seeking, MESourceState::reading);
    }
    answer(std::move(completion), result >= 0);
}

void MEPlayerItem::seek(double time, std::function<void(bool)> completion) {
    if (!std::isfinite(time)) {
        TSLog(LogLevel::error, [] { return "a seek to a time that is not a number is refused"; });
        answer(std::move(completion), false);
        return;
    }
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
            } else if (current == MESourceState::opened || current == MESourceState::reading ||
                       current == MESourceState::paused) {
                // Opened: reported so before the read thread starts, which then begins with the seek.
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
    m_render.resumeAudioClock();
    answer(std::move(unanswered), false);
    if (flushTracks) {
        // The tracks are reset once, on the read thread with the seek; a read thread held by a
        // full output queue (decoding on it) is let go to get there.
        forEachTrack([](auto& track) { track.outputRenderQueue.releaseProducers(); });
        wakeReadLoop();
    }
    if (restart) startReadOperation();
}

// --- recording --------------------------------------------------------------------------------

void MEPlayerItem::startRecord(const QUrl& url) {
    m_recording.requestStart(url.isLocalFile() ? url.toLocalFile() : url.toString());
    applyRecordingRequests();
}

void MEPlayerItem::stopRecord() {
    m_recording.requestStop();
    applyRecordingRequests();
}

void MEPlayerItem::applyRecordingRequests() {
    // Taken up by the read loop between two packets or at once where it rests, or by this
    // operation when none runs.
    wakeReadLoop();
    m_operationQueue.addOperation(
        "_record", [this](SerialWorkQueue::Operation&) { m_recording.applyRequests(m_input.get()); });
}

// --- variants -------------------------------------------------------------------------------

void MEPlayerItem::adapt(const LoadingState& loadingState) {
    if (!m_tracksReady || !m_videoTrack) return;
    BitRateAdaptation::Figures figures;
    figures.isSeeking = m_state == MESourceState::seeking;
    figures.loadedCount = m_videoTrack->packetCount() + m_videoTrack->frameCount();
    figures.currentPlaybackTime = currentPlaybackTime();
    const std::optional<std::pair<int64_t, int64_t>> change =
        m_adaptation.step(loadingState, figures, *m_options, m_assetTracks, m_input.get());
    if (!change) return;
    notify([&](MEPlayerDelegate& delegate) { delegate.sourceDidChange(change->first, change->second); });
}

void MEPlayerItem::matchAudio(const FFmpegAssetTrack& video) {
    if (m_tracksReady && m_adaptation.state())
        BitRateAdaptation::matchAudio(m_input.get(), m_assetTracks, video);
}

// --- buffering and the end -------------------------------------------------------------------

void MEPlayerItem::act(BufferingCheck::Action action) {
    switch (action) {
        case BufferingCheck::Action::pause:
            changeState(MESourceState::reading, MESourceState::paused);
            break;
        case BufferingCheck::Action::resume:
            if (changeState(MESourceState::paused, MESourceState::reading)) wakeReadLoop();
            break;
        case BufferingCheck::Action::keep:
            break;
    }
}

void MEPlayerItem::codecDidQueueFrame(CapacityProtocol&) { m_buffering.frameQueued(); }

void MEPlayerItem::codecDidFinished(CapacityProtocol& track) {
    m_render.trackDidFinish(track);
    if (!m_buffering.allDrained()) return;
    // Every output thread that finds the tracks drained calls here; the end is reported once.
    if (m_didReportFinish.exchange(true)) return;
    notify([](MEPlayerDelegate& delegate) { delegate.sourceDidFinished(); });
    m_buffering.setRunning(false);
    if (!m_options->isLoopPlay) return;
    // The clocks go to the next pass's start before its frames can go out: left at the end of the
    // pass played out until the sound output reported again, they judged the new pass's pictures
    // a whole pass late and dropped them (on a busy machine the pass's whole picture).
    m_render.startNextPass(m_startTime);
    forEachPlayingTrack([](auto& track) { track.setIsLoopModel(false); });
    m_didReportFinish = false;
    m_buffering.setRunning(true);
    // A read loop waiting for this pass to play out goes on with the next.
    wakeReadLoop();
    if (m_state == MESourceState::finished) {
        // Runs on an output thread: the request goes through the main thread like any seek.
        runOnMainThread(this, [this] { seek(0, nullptr); });
    }
}

void MEPlayerItem::codecDidFail(CapacityProtocol& track, const TesselError& error) {
    // The other track plays on alone (audio failing hands the clock to video); none left, the item fails.
    m_render.trackDidFinish(track);
    if (!m_buffering.dropTrack(track)) fail(error);
}

double MEPlayerItem::currentPlaybackTime() const {
    if (m_state == MESourceState::seeking) {
        std::lock_guard lock(m_seekMutex);
        return m_seekTime;
    }
    // Played to the end: the outputs' last reports are a buffer short of it.
    if (m_didReportFinish && !m_options->isLoopPlay && m_duration > 0) return m_duration;
    return (m_render.masterClock().time() - startTime()).seconds();
}

}  // namespace tessel
