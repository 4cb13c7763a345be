#include "desktop/tessel/engine/item/render_source.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"

#include <algorithm>
#include <cmath>

namespace tessel {

RenderSource::RenderSource(TSOptions& options, DynamicInfo& dynamicInfo, std::function<void()> frameTaken)
    : m_options(options),
      m_dynamicInfo(dynamicInfo),
      m_frameTaken(std::move(frameTaken)),
      m_lastVideoDisplayTime(currentMediaTime()) {}

void RenderSource::setTracks(std::shared_ptr<VideoTrack> video, std::shared_ptr<AudioTrack> audio) {
    m_videoTrack = std::move(video);
    m_audioTrack = std::move(audio);
    m_isAudioStalled = !m_audioTrack;
    m_ready = true;
}

namespace {
// How long a held sound waits for a queued first frame nobody takes.
constexpr double kUntakenFrameWait = 0.25;
}  // namespace

void RenderSource::trackDidFinish(const CapacityProtocol& track) {
    if (!m_ready) return;
    // Without a picture to follow, the audio clock stays the master to the end.
    if (m_audioTrack && m_videoTrack && &track == static_cast<const CapacityProtocol*>(m_audioTrack.get()) &&
        !m_isAudioStalled.load()) {
        // Once per pass: every later ask of the audio output finds the track drained again.
        m_videoClock.setTime(MediaTime::fromSeconds(m_audioClock.getTime()));
        m_videoFollowsEndedAudio = true;
        m_isAudioStalled = true;
    }
    if (m_videoTrack && &track == static_cast<const CapacityProtocol*>(m_videoTrack.get()))
        m_holdAudio = false;
}

void RenderSource::holdAudioUntilVideo() {
    if (!m_ready || !m_videoTrack || !m_audioTrack) return;
    m_holdFrameQueuedAt = 0;
    m_holdAudio = true;
}

void RenderSource::startNextPass(MediaTime start) {
    if (!m_ready) return;
    m_videoFollowsEndedAudio = false;
    m_awaitingPassAudio = static_cast<bool>(m_audioTrack);
    m_isAudioStalled = static_cast<bool>(m_videoTrack) || !m_audioTrack;
    setClocks(start);
}

void RenderSource::setClocks(MediaTime time) {
    m_audioClock.setTime(time);
    m_videoClock.setTime(time);
}

std::shared_ptr<VideoVTBFrame> RenderSource::getVideoOutputRender(bool force) {
    return takeVideo(force, 0, 0);
}

std::shared_ptr<VideoVTBFrame> RenderSource::getVideoOutputRenderShownAt(double shownAt,
                                                                         double refreshPeriod) {
    return takeVideo(false, std::max(0.0, shownAt - currentMediaTime()), refreshPeriod);
}

std::shared_ptr<VideoVTBFrame> RenderSource::takeVideo(bool force, double ahead, double refreshPeriod) {
    if (!m_ready || !m_videoTrack) return nullptr;
    VideoTrack& track = *m_videoTrack;
    ClockProcessType verdict = force ? ClockProcessType::next : ClockProcessType::remain;
    std::shared_ptr<VideoVTBFrame> frame;
    if (m_holdAudio) {
        // The first frame after a seek shows at once and starts the clocks at its time.
        frame = track.getOutputRender();
        if (!frame) return nullptr;
        setClocks(frame->timebase().mediaTime(frame->timestamp));
        m_holdAudio = false;
        if (m_frameTaken) m_frameTaken();
        return frame;
    }
    if (force) {
        frame = track.getOutputRender();
    } else {
        const TSClock master = masterClock().ahead(ahead);
        // After the sound, nothing waits for the picture: frames whose time has passed with a
        // later one queued are not shown one per refresh of a display that cannot keep up.
        // Faster than normal, a display may refresh no more often than frames fall due (twice the
        // speed of 30 fps on 60 Hz): a picture that fell behind would stay behind, so a frame
        // goes once the one after it is nearer the clock.
        const bool faster = master.rate() > 1;
        if (m_videoFollowsEndedAudio || faster) {
            const double now = master.getTime();
            while (track.getOutputRender([&](const std::shared_ptr<VideoVTBFrame>& head, int count) {
                if (count < 2) return false;
                const Timebase timebase = head->timebase();
                const double end = timebase.seconds(head->timestamp + head->duration);
                const double passed =
                    m_videoFollowsEndedAudio ? end : (timebase.seconds(head->timestamp) + end) / 2;
                return passed <= now;
            }))
                ++m_dynamicInfo.droppedVideoFrameCount;
        }
        frame = track.getOutputRender([&](const std::shared_ptr<VideoVTBFrame>& head, int count) {
            // The verdict takes a frame up to half a frame early; shown on refreshes, it is taken
            // no more than half a refresh early (later by the difference, to the verdict).
            const double early = refreshPeriod > 0 && head->fps() > 0
                                     ? std::max(0.0, 0.5 / head->fps() - refreshPeriod / 2)
                                     : 0;
            const double time = head->timebase().seconds(head->timestamp) + early;
            const auto [difference, result] = m_options.videoClockSync(master, time, head->fps(), count);
            m_dynamicInfo.audioVideoSyncDiff = difference - early;
            verdict = result;
            return result != ClockProcessType::remain;
        });
    }
    // Out of the queue's lock: a late verdict's line is formatted and written here.
    if (verdict != ClockProcessType::remain && verdict != ClockProcessType::next)
        m_options.logLateVideoFrame(currentMediaTime());
    switch (verdict) {
        case ClockProcessType::dropNextFrame:
            if (track.getOutputRender()) ++m_dynamicInfo.droppedVideoFrameCount;
            break;
        case ClockProcessType::dropNextPacket:
            if (track.popNonKeyPacket()) ++m_dynamicInfo.droppedVideoPacketCount;
            break;
        case ClockProcessType::dropGOPPacket:
            while (track.popNonKeyPacket()) ++m_dynamicInfo.droppedVideoPacketCount;
            break;
        case ClockProcessType::flush: {
            const int count = track.outputRenderQueue.count();
            track.outputRenderQueue.flush();
            m_dynamicInfo.droppedVideoFrameCount += static_cast<uint32_t>(count);
            break;
        }
        case ClockProcessType::seek:
            track.outputRenderQueue.flush();
            track.setSeekTime(masterClock().time().seconds());
            break;
        case ClockProcessType::remain:
        case ClockProcessType::next:
            break;
    }
    if (frame && m_frameTaken) m_frameTaken();
    return frame;
}

std::shared_ptr<AudioFrame> RenderSource::getAudioOutputRender() {
    if (!m_ready || !m_audioTrack) return nullptr;
    if (m_holdAudio) {
        const VideoTrack& video = *m_videoTrack;
        const bool videoEnded = video.isEndOfFile() && video.frameCount() == 0 && video.packetCount() == 0;
        // A first frame that stays queued has no video output taking it (one that does not draw).
        bool untaken = false;
        if (video.frameCount() > 0) {
            const double now = currentMediaTime();
            double queuedSince = m_holdFrameQueuedAt;
            if (queuedSince == 0) m_holdFrameQueuedAt = queuedSince = now;
            untaken = now - queuedSince > kUntakenFrameWait;
        }
        if (!videoEnded && !untaken) return nullptr;
        m_holdAudio = false;
    }
    std::shared_ptr<AudioFrame> frame = m_audioTrack->getOutputRender();
    // The first sound of a new pass: from its report on, the sound is the master clock again.
    if (frame && m_awaitingPassAudio.exchange(false)) m_isAudioStalled = false;
    // A recogniser hears each frame before the output plays it.
    if (frame)
        if (AudioRecognizePtr recognize = SubtitleModel::firstEnabledAudioRecognize())
            recognize->append(*frame);
    if (frame && m_frameTaken) m_frameTaken();
    return frame;
}

void RenderSource::setAudio(MediaTime time, int64_t position) {
    if (m_awaitingPassAudio) return;
    m_audioClock.set(time, position);
}

void RenderSource::setPlaying(bool playing) {
    if (!playing) {
        if (std::isnan(m_pausedVideoTime.load())) m_pausedVideoTime = m_videoClock.getTime();
        return;
    }
    const double paused = m_pausedVideoTime.exchange(std::numeric_limits<double>::quiet_NaN());
    if (!std::isnan(paused) && m_videoFollowsEndedAudio) m_videoClock.setTime(MediaTime::fromSeconds(paused));
}

void RenderSource::setVideo(MediaTime time, int64_t position) {
    if (m_videoFollowsEndedAudio && time.seconds() < m_videoClock.getTime())
        m_videoClock.setPosition(position);
    else
        m_videoClock.set(time, position);
    ++m_videoDisplayCount;
    const double now = m_videoClock.lastMediaTime();
    const double window = now - m_lastVideoDisplayTime;
    if (window > 1.0) {
        m_dynamicInfo.setDisplayFPS(m_videoDisplayCount / window);
        m_videoDisplayCount = 0;
        m_lastVideoDisplayTime = now;
    }
}

}  // namespace tessel
