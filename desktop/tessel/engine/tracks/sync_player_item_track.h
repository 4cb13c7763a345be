#pragma once

#include "desktop/tessel/engine/tracks/capacity_protocol.h"
#include "desktop/tessel/engine/core/circular_buffer.h"
#include "desktop/tessel/engine/tracks/codec_capacity_delegate.h"
#include "desktop/tessel/engine/decode/decode_protocol.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/core/me_codec_state.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tessel {

namespace detail {
// The decoder for a stream of a track of `mediaType`.
std::unique_ptr<DecodeProtocol> makeDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack,
                                           MediaType mediaType, TSOptions* options);
// The software decoder for a stream, also in place of a failing hardware decoder.
std::unique_ptr<DecodeProtocol> softwareDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack,
                                               TSOptions* options);
bool isKeyPacket(const Packet& packet);
// The time of a packet in seconds, on its stream's time base.
double packetSeconds(const Packet& packet);
void logDecoderFailure(const TesselError& error);
void logSoftwareSwitch();
}  // namespace detail

// A track buffer that decodes each packet at once on the thread that hands it over (the read
// thread), and keeps the decoded frames in its output queue for the outputs. Also the buffer of
// every subtitle stream. State and flags are atomics: the read thread, the decode thread and
// the outputs touch them.
template <typename Frame>
class SyncPlayerItemTrack : public CapacityProtocol {
public:
    SyncPlayerItemTrack(MediaType mediaType, uint8_t frameCapacity, TSOptions* options)
        : outputRenderQueue(frameCapacity, mediaType != MediaType::audio, mediaType == MediaType::subtitle),
          m_options(options),
          m_mediaType(mediaType) {}
    ~SyncPlayerItemTrack() override { shutdownDecoders(); }
    SyncPlayerItemTrack(const SyncPlayerItemTrack&) = delete;
    SyncPlayerItemTrack& operator=(const SyncPlayerItemTrack&) = delete;

    // --- CapacityProtocol ------------------------------------------------------------------
    float fps() const override { return outputRenderQueue.fps(); }
    int packetCount() const override { return 0; }
    // Frames drained at the end that wait for room count as queued.
    int frameCount() const override { return outputRenderQueue.count() + m_drainedCount.load(); }
    int frameMaxCount() const override { return outputRenderQueue.maxCount(); }
    bool isEndOfFile() const override { return m_isEndOfFile.load(); }
    MediaType mediaType() const override { return m_mediaType; }

    virtual void setIsEndOfFile(bool value) { m_isEndOfFile = value; }
    bool isLoopModel() const { return m_isLoopModel.load(); }
    // True at the end of a pass of loop play: this pass ends (its decoders give out their last
    // frames and the track finishes once they have been taken). False once it has played out: the
    // next pass decodes with flushed decoders. Packets of the next pass must wait until then
    // unless the track keeps them apart.
    virtual void setIsLoopModel(bool value) {
        if (value) {
            m_isLoopModel = true;
            putEndOfFile();
            return;
        }
        if (!m_isLoopModel.exchange(false)) return;
        MECodecState expected = MECodecState::finished;
        if (m_state.compare_exchange_strong(expected, MECodecState::flush)) m_isEndOfFile = false;
    }
    // Whether packets of the next loop pass may come while this pass plays out.
    virtual bool keepsNextPassApart() const { return false; }
    MECodecState state() const { return m_state.load(); }
    double seekTime() const { return m_seekTime.load(); }
    void setSeekTime(double seconds) {
        std::lock_guard lock(m_seekTargetMutex);
        m_seekTime = seconds;
    }
    double bitrate() const { return m_bitrate.load(); }
    // Seconds between the last two key frames decoded, 0 before two have been.
    double keyFrameInterval() const { return m_keyFrameInterval.load(); }
    void setDelegate(CodecCapacityDelegate* delegate) { m_delegate = delegate; }

    // Starts (or restarts) decoding; a closed or failed track stays so.
    virtual void decode() {
        if (isOver()) return;
        m_state = MECodecState::decoding;
        m_isEndOfFile = false;
    }

    // Drops what is queued; frames ending before `time` are dropped when seeking accurately.
    virtual void seek(double time) {
        if (isOver()) return;
        {
            std::lock_guard lock(m_seekTargetMutex);
            m_seekTime = m_options->isAccurateSeek ? time : 0.0;
            // Before the flush: a frame decoded from a packet of before the seek is not queued after it.
            ++m_seekGeneration;
            m_state = MECodecState::flush;
        }
        m_isEndOfFile = false;
        outputRenderQueue.flush();
        dropDrained();
        m_isLoopModel = false;
    }

    // Decodes the packet now; dropped unless decoding. The first packet after a seek flushes the
    // decoders once.
    virtual void putPacket(std::shared_ptr<Packet> packet) {
        packet->seekGeneration = m_seekGeneration.load();
        if (m_state == MECodecState::flush) {
            flushDecoders();
            leaveFlush();
        }
        if (m_state == MECodecState::decoding) doDecode(packet);
    }

    // Marks that no packet follows: the decoders give out what they hold, and the track finishes
    // once its output queue has drained.
    virtual void putEndOfFile() {
        setIsEndOfFile(true);
        if (m_state == MECodecState::decoding || m_state == MECodecState::flush) drainDecoders();
    }

    // The head frame, without waiting, when the predicate (if any) accepts it.
    std::shared_ptr<Frame> getOutputRender(const typename CircularBuffer<Frame>::Test& where = nullptr) {
        moveDrained();
        std::shared_ptr<Frame> frame = outputRenderQueue.pop(false, where);
        if (frame) moveDrained();
        if (!frame && m_state == MECodecState::finished && frameCount() == 0) {
            if (CodecCapacityDelegate* delegate = m_delegate.load()) delegate->codecDidFinished(*this);
        }
        return frame;
    }

    // The head packet when it is a demuxed packet that is not a key frame (dropping late video up
    // to the next key frame); none here: packets are decoded as they come.
    virtual std::shared_ptr<Packet> popNonKeyPacket() { return nullptr; }

    // Waits until decoding on a thread of the track's own has ended; nothing runs on one here.
    virtual void waitUntilStopped() {}

    virtual void shutdown() {
        if (m_state == MECodecState::idle) return;
        m_state = MECodecState::closed;
        outputRenderQueue.shutdown();
        dropDrained();
        // A synchronous track releases its decoders with it; nothing decodes on it any more.
    }

    // Lets go of the decoders once nothing decodes on the track any more (the input closes).
    void releaseDecoders() { shutdownDecoders(); }

    CircularBuffer<Frame> outputRenderQueue;

protected:
    // Lets go of packets waiting to be decoded (a failed track decodes none of them).
    virtual void dropQueuedPackets() {}

    bool isOver() const {
        const MECodecState state = m_state;
        return state == MECodecState::closed || state == MECodecState::failed;
    }

    void doDecode(const std::shared_ptr<Packet>& packet) {
        m_decodeGeneration = packet->seekGeneration;
        const std::shared_ptr<FFmpegAssetTrack>& assetTrack = packet->assetTrack();
        if (!assetTrack) return;
        if (detail::isKeyPacket(*packet) && m_mediaType != MediaType::subtitle) {
            const double seconds = detail::packetSeconds(*packet);
            // Key frames next to each other only: not across a seek.
            if (packet->seekGeneration != m_keyGeneration) {
                m_keyGeneration = packet->seekGeneration;
                m_lastKeySeconds = -1;
            }
            if (m_lastKeySeconds >= 0 && seconds > m_lastKeySeconds)
                m_keyFrameInterval = seconds - m_lastKeySeconds;
            m_lastKeySeconds = seconds;
            if (m_lastPacketSeconds < 0 || m_lastPacketSeconds > seconds) {
                m_bitrate = 0;
                m_lastPacketBytes = 0;
                m_lastPacketSeconds = seconds;
            } else if (seconds - m_lastPacketSeconds > 1.0) {
                m_bitrate = m_lastPacketBytes / (seconds - m_lastPacketSeconds);
                m_lastPacketBytes = 0;
                m_lastPacketSeconds = seconds;
            }
        }
        m_lastPacketBytes += packet->size;
        DecodeProtocol* decoder = decoderFor(assetTrack);
        if (!decoder) return;
        if (decoder->fallsBackToSoftware()) decoder = decodeOrFallBack(*decoder, packet);
        if (decoder) decoder->decodeFrame(packet, [this](DecodeResult result) { handle(std::move(result)); });
        std::atomic<double>& started =
            m_mediaType == MediaType::audio ? m_options->decodeAudioTime : m_options->decodeVideoTime;
        if (m_mediaType != MediaType::subtitle && started.load() == 0) started = currentMediaTime();
    }

    void handle(DecodeResult result) {
        if (auto* error = std::get_if<TesselError>(&result)) {
            detail::logDecoderFailure(*error);
            MECodecState state = m_state;
            do {
                if (state == MECodecState::failed || state == MECodecState::closed) return;
            } while (!m_state.compare_exchange_weak(state, MECodecState::failed));
            dropQueuedPackets();
            if (CodecCapacityDelegate* delegate = m_delegate.load()) delegate->codecDidFail(*this, *error);
            return;
        }
        const MECodecState state = m_state;
        if (state == MECodecState::flush || state == MECodecState::closed) return;
        auto frame = std::dynamic_pointer_cast<Frame>(std::get<std::shared_ptr<MEFrame>>(result));
        if (!frame) return;
        {
            // A frame of a packet from before the latest seek neither shows nor ends the seek's
            // wait for its target; checked with the target, which a seek sets with its generation.
            std::lock_guard lock(m_seekTargetMutex);
            if (m_decodeGeneration != m_seekGeneration.load()) return;
            const double seek = m_seekTime;
            if (seek > 0) {
                const double end = frame->timebase().seconds(frame->timestamp + frame->duration);
                if (end <= 0 || end < seek) return;
                m_seekTime = 0;
            }
        }
        const uint64_t generation = m_decodeGeneration;
        if (m_draining) {
            std::lock_guard lock(m_drainedMutex);
            m_drained.emplace_back(std::move(frame), generation);
            moveDrainedLocked();
        } else {
            outputRenderQueue.push(frame, [&] { return m_seekGeneration.load() == generation; });
        }
        outputRenderQueue.setFps(m_fps);
        if (CodecCapacityDelegate* delegate = m_delegate.load()) delegate->codecDidQueueFrame(*this);
    }

    DecodeProtocol* decoderFor(const std::shared_ptr<FFmpegAssetTrack>& assetTrack) {
        const int32_t id = assetTrack->trackID();
        std::unique_lock lock(m_decodersMutex);
        auto found = m_decoderMap.find(id);
        if (found == m_decoderMap.end()) {
            m_fps = assetTrack->nominalFrameRate();
            m_assetTracks.emplace(id, assetTrack);
            found = m_decoderMap.emplace(id, detail::makeDecode(assetTrack, m_mediaType, m_options)).first;
            if (found->second && found->second->openError()) {
                const TesselError error = *found->second->openError();
                lock.unlock();
                handle(error);
                return nullptr;
            }
        }
        return found->second.get();
    }

    // Decodes the packet with a decoder that hands its stream to software when it fails: the
    // frames it gives are queued; after an error it is replaced by the software decoder, which is
    // returned to decode the same packet again. None when the packet was decoded.
    DecodeProtocol* decodeOrFallBack(DecodeProtocol& decoder, const std::shared_ptr<Packet>& packet) {
        std::optional<TesselError> failure;
        decoder.decodeFrame(packet, [&](DecodeResult result) {
            if (auto* error = std::get_if<TesselError>(&result)) {
                if (!failure) failure = *error;
            } else {
                handle(std::move(result));
            }
        });
        if (!failure) return nullptr;
        detail::logDecoderFailure(*failure);
        const std::shared_ptr<FFmpegAssetTrack>& assetTrack = packet->assetTrack();
        std::unique_lock lock(m_decodersMutex);
        auto found = m_decoderMap.find(assetTrack->trackID());
        if (found == m_decoderMap.end() || found->second.get() != &decoder) return nullptr;
        found->second->shutdown();
        found->second = detail::softwareDecode(assetTrack, m_options);
        detail::logSoftwareSwitch();
        if (found->second->openError()) {
            const TesselError error = *found->second->openError();
            lock.unlock();
            handle(error);
            return nullptr;
        }
        return found->second.get();
    }

    // Back to decoding after a flush, unless the track was closed meanwhile.
    void leaveFlush() {
        MECodecState expected = MECodecState::flush;
        m_state.compare_exchange_strong(expected, MECodecState::decoding);
    }

    void forEachDecoder(const std::function<void(DecodeProtocol&)>& action) {
        std::lock_guard lock(m_decodersMutex);
        for (auto& [id, decoder] : m_decoderMap)
            if (decoder) action(*decoder);
    }
    void flushDecoders() {
        forEachDecoder([](DecodeProtocol& decoder) { decoder.doFlushCodec(); });
    }
    void startDecoders() {
        forEachDecoder([](DecodeProtocol& decoder) { decoder.decode(); });
    }
    void shutdownDecoders() {
        std::lock_guard lock(m_decodersMutex);
        for (auto& [id, decoder] : m_decoderMap)
            if (decoder) decoder->shutdown();
        m_decoderMap.clear();
        // A subtitle asset track owns this track: holding it too would keep both alive for ever.
        m_assetTracks.clear();
    }
    // Sends an empty packet through every decoder so that frames it holds come out, then
    // finishes: the last frames are queued. A decoder with many frame threads holds more than the
    // output queue takes, and the thread draining may be the one that takes them out (a
    // synchronous track's reader): what does not fit waits beside the queue, and goes in as frames
    // are taken out, instead of the drain waiting for room.
    void drainDecoders() {
        const uint64_t drained = m_seekGeneration.load();
        m_decodeGeneration = drained;
        std::vector<std::pair<std::shared_ptr<FFmpegAssetTrack>, DecodeProtocol*>> decoders;
        {
            std::lock_guard lock(m_decodersMutex);
            for (auto& [id, decoder] : m_decoderMap)
                if (decoder) decoders.emplace_back(m_assetTracks[id], decoder.get());
        }
        m_draining = true;
        for (auto& [assetTrack, decoder] : decoders) {
            auto empty = std::make_shared<Packet>();
            empty->setAssetTrack(assetTrack, {});
            decoder->decodeFrame(empty, [this](DecodeResult result) { handle(std::move(result)); });
        }
        m_draining = false;
        // A seek that came in meanwhile keeps its target and its flush: the pass drained is over.
        std::lock_guard lock(m_seekTargetMutex);
        if (m_seekGeneration.load() != drained) return;
        MECodecState expected = MECodecState::decoding;
        if (m_state.compare_exchange_strong(expected, MECodecState::finished)) m_seekTime = 0;
    }
    // Moves drained frames into the output queue while it has room, in their order; those of an
    // older seek are dropped.
    void moveDrained() {
        if (m_drainedCount.load() == 0) return;
        std::lock_guard lock(m_drainedMutex);
        moveDrainedLocked();
    }
    void moveDrainedLocked() {
        while (!m_drained.empty()) {
            const uint64_t generation = m_drained.front().second;
            if (!outputRenderQueue.tryPush(m_drained.front().first,
                                           [&] { return m_seekGeneration.load() == generation; }))
                break;
            m_drained.pop_front();
        }
        m_drainedCount = static_cast<int>(m_drained.size());
    }
    void dropDrained() {
        std::lock_guard lock(m_drainedMutex);
        m_drained.clear();
        m_drainedCount = 0;
    }

    TSOptions* const m_options;
    const MediaType m_mediaType;
    std::atomic<MECodecState> m_state{MECodecState::idle};
    std::atomic<bool> m_isEndOfFile{false};
    std::atomic<bool> m_isLoopModel{false};
    std::atomic<double> m_seekTime{0};
    std::atomic<uint64_t> m_seekGeneration{0};
    // Held while the target and the generation change together and while a decoded frame is
    // checked against them: a decode thread must not clear the target of a seek it has not seen.
    std::mutex m_seekTargetMutex;
    // The seek generation of the packet being decoded; the decoding thread's own.
    uint64_t m_decodeGeneration = 0;
    std::atomic<CodecCapacityDelegate*> m_delegate{nullptr};
    std::atomic<double> m_bitrate{0};
    int64_t m_lastPacketBytes = 0;
    double m_lastPacketSeconds = -1;
    double m_lastKeySeconds = -1;
    uint64_t m_keyGeneration = 0;
    std::atomic<double> m_keyFrameInterval{0};
    float m_fps = 0;
    // Frames drained at the end that the output queue had no room for yet, with the seek
    // generation they were decoded in; m_drainedCount mirrors their number for lock-free reads.
    std::mutex m_drainedMutex;
    std::deque<std::pair<std::shared_ptr<Frame>, uint64_t>> m_drained;
    std::atomic<int> m_drainedCount{0};
    // Decoders are giving out their last frames; the decoding thread's own.
    bool m_draining = false;
    std::mutex m_decodersMutex;
    std::map<int32_t, std::unique_ptr<DecodeProtocol>> m_decoderMap;
    std::map<int32_t, std::shared_ptr<FFmpegAssetTrack>> m_assetTracks;
};

}  // namespace tessel
