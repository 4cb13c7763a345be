#pragma once

#include "desktop/tessel/engine/core/serial_work_queue.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"

namespace tessel {

// A track buffer that queues the packets of the read thread and decodes them on a decode
// operation of its own. At the end of the input the loop gives out the decoders' last frames and
// ends, so it never spins; a seek, a new loop pass or decode() starts it again.
template <typename Frame>
class AsyncPlayerItemTrack final : public SyncPlayerItemTrack<Frame> {
    using Base = SyncPlayerItemTrack<Frame>;

public:
    static constexpr int kPacketCapacity = 256;

    AsyncPlayerItemTrack(MediaType mediaType, uint8_t frameCapacity, TSOptions* options)
        : Base(mediaType, frameCapacity, options),
          m_packetQueue(std::make_shared<CircularBuffer<Packet>>(kPacketCapacity, false, true)),
          m_operationQueue("Tessel_" + std::string(mediaType == MediaType::audio ? "audio" : "video")) {}

    ~AsyncPlayerItemTrack() override {
        this->m_state = MECodecState::closed;
        packetQueue()->shutdown();
        this->outputRenderQueue.shutdown();
        m_operationQueue.cancelAllOperations();
        m_operationQueue.waitUntilAllOperationsAreFinished();
    }

    int packetCount() const override { return packetQueue()->count(); }
    int loopPacketCount() const override {
        std::lock_guard lock(m_queueMutex);
        return m_loopPacketQueue ? m_loopPacketQueue->count() : 0;
    }
    bool keepsNextPassApart() const override { return true; }

    // The next pass goes into a queue of its own until this one has played out.
    void setIsLoopModel(bool value) override {
        // Under the queue lock: a packet the read thread hands over meanwhile goes into the
        // queue of the pass it belongs to.
        std::unique_lock lock(m_queueMutex);
        this->m_isLoopModel = value;
        if (value) {
            m_loopPacketQueue = std::make_shared<CircularBuffer<Packet>>(kPacketCapacity, false, true);
            lock.unlock();
            // The current pass drains first.
            setIsEndOfFile(true);
            return;
        }
        if (!m_loopPacketQueue) return;
        m_packetQueue->shutdown();
        m_packetQueue = std::move(m_loopPacketQueue);
        m_loopPacketQueue.reset();
        lock.unlock();
        decode();
    }

    void setIsEndOfFile(bool value) override {
        // Under the loop's lock: a loop that stops removes the marks queued before, and none is
        // queued after it has stopped. A mark left in the queue would count as a packet waiting
        // for good, and the track would never drain: a loop that drains on the end noted just
        // before its mark is queued, or an end met again after the loop drained, left one.
        std::lock_guard lock(m_operationMutex);
        Base::setIsEndOfFile(value);
        // Wakes a loop waiting for packets: it sees the end and drains.
        if (value && m_looping) {
            auto mark = std::make_shared<Packet>();
            mark->seekGeneration = this->m_seekGeneration.load();
            packetQueue()->push(std::move(mark));
        }
    }

    void decode() override {
        std::lock_guard lock(m_operationMutex);
        if (this->isOver()) return;
        this->m_isEndOfFile = false;
        if (m_looping) {
            // The loop may be on its way out after the end: it checks under this lock and stays,
            // resetting its drained decoders first.
            if (this->m_state == MECodecState::finished) this->m_state = MECodecState::flush;
            return;
        }
        // Decoding from now on, not from when the thread starts: a shutdown in between must
        // still find a running track to close.
        this->m_state = MECodecState::decoding;
        m_looping = true;
        m_operationQueue.addOperation(
            "", [this](SerialWorkQueue::Operation& operation) { decodeThread(operation); });
    }

    // Packets carry the seek generation they were handed over in: the loop drops those of an
    // older one (also one it had already taken when the seek came) and flushes its decoders when it
    // meets the first of a new one, whatever the state says at that moment.
    // The loop is (re)started after the seek is set: a loop that drained to the end before the
    // seek and then stopped would leave the packets of after it undecoded.
    void seek(double time) override {
        packetQueue()->flush();
        Base::seek(time);
        {
            std::lock_guard lock(m_queueMutex);
            m_loopPacketQueue.reset();
        }
        decode();
    }

    // Dropped once the track has failed or closed: nothing would decode it.
    void putPacket(std::shared_ptr<Packet> packet) override {
        if (this->isOver()) return;
        std::shared_ptr<CircularBuffer<Packet>> queue;
        {
            std::lock_guard lock(m_queueMutex);
            queue = this->m_isLoopModel ? m_loopPacketQueue : m_packetQueue;
        }
        if (!queue) return;
        packet->seekGeneration = this->m_seekGeneration.load();
        queue->push(std::move(packet));
    }

    // The decode loop drains the decoders itself once it reaches the end mark.
    void putEndOfFile() override { setIsEndOfFile(true); }

    // Without waiting.
    std::shared_ptr<Packet> popNonKeyPacket() override {
        return packetQueue()->pop(false, [](const std::shared_ptr<Packet>& packet, int) {
            return packet->assetTrack() && !detail::isKeyPacket(*packet);
        });
    }

    void shutdown() override {
        {
            // Under the lock that decode() takes, so that no restart slips in after the close.
            std::lock_guard lock(m_operationMutex);
            if (this->m_state == MECodecState::idle) return;
            Base::shutdown();
        }
        packetQueue()->shutdown();
    }

    void waitUntilStopped() override { m_operationQueue.waitUntilAllOperationsAreFinished(); }

protected:
    void dropQueuedPackets() override {
        packetQueue()->flush();
        std::lock_guard lock(m_queueMutex);
        if (m_loopPacketQueue) m_loopPacketQueue->flush();
    }

private:
    std::shared_ptr<CircularBuffer<Packet>> packetQueue() const {
        std::lock_guard lock(m_queueMutex);
        return m_packetQueue;
    }

    // Whether the loop may end now (cancelled, closed, failed or finished). Asked under the lock
    // that decode() takes, so that a restart asked for while the loop was finishing keeps it
    // going instead of being lost.
    bool mayStop(const SerialWorkQueue::Operation& operation) {
        std::lock_guard lock(m_operationMutex);
        const MECodecState state = this->m_state;
        const bool stop = operation.isCancelled() || state == MECodecState::idle ||
                          state == MECodecState::closed || state == MECodecState::failed ||
                          state == MECodecState::finished;
        if (stop) {
            m_looping = false;
            packetQueue()->search([](const std::shared_ptr<Packet>& packet) { return isEndMark(*packet); });
        }
        return stop;
    }

    void decodeThread(SerialWorkQueue::Operation& operation) {
        this->startDecoders();
        while (true) {
            switch (this->m_state.load()) {
                case MECodecState::decoding: {
                    std::shared_ptr<CircularBuffer<Packet>> queue = packetQueue();
                    if (this->m_isEndOfFile && queue->count() == 0) {
                        this->drainDecoders();
                        break;
                    }
                    std::shared_ptr<Packet> packet = queue->pop(true);
                    const uint64_t generation = this->m_seekGeneration.load();
                    if (!packet || packet->seekGeneration != generation) break;
                    // The first packet after a seek may come before the loop has seen the flush:
                    // the decoders start over for it instead of the packet being lost.
                    if (generation != m_flushedGeneration) {
                        this->flushDecoders();
                        m_flushedGeneration = generation;
                        this->leaveFlush();
                    }
                    if (this->m_state != MECodecState::closed) this->doDecode(packet);
                    break;
                }
                case MECodecState::flush: {
                    const uint64_t generation = this->m_seekGeneration.load();
                    this->flushDecoders();
                    m_flushedGeneration = generation;
                    this->leaveFlush();
                    break;
                }
                case MECodecState::idle:
                case MECodecState::closed:
                case MECodecState::failed:
                case MECodecState::finished:
                    break;
            }
            if (operation.isCancelled() || !isRunningState()) {
                if (mayStop(operation)) break;
            }
        }
        this->shutdownDecoders();
    }

    // The packet that marks the end of the input: it belongs to no stream.
    static bool isEndMark(const Packet& packet) { return !packet.assetTrack(); }

    bool isRunningState() const {
        const MECodecState state = this->m_state;
        return state == MECodecState::decoding || state == MECodecState::flush;
    }

    mutable std::mutex m_queueMutex;
    std::shared_ptr<CircularBuffer<Packet>> m_packetQueue;
    std::shared_ptr<CircularBuffer<Packet>> m_loopPacketQueue;
    std::mutex m_operationMutex;
    // A decode loop is running or about to; guarded by m_operationMutex.
    bool m_looping = false;
    // The seek generation the decoders were last flushed for; the decode loop's own.
    uint64_t m_flushedGeneration = 0;
    // Last, so that it is joined before the queues it works on go away.
    SerialWorkQueue m_operationQueue;
};

// The track buffer of a stream: decoding on the read thread (`decodeOnReadThread`) or on a
// thread of its own.
template <typename Frame>
std::shared_ptr<SyncPlayerItemTrack<Frame>> makePlayerItemTrack(MediaType mediaType, uint8_t frameCapacity,
                                                                TSOptions* options, bool decodeOnReadThread) {
    if (decodeOnReadThread)
        return std::make_shared<SyncPlayerItemTrack<Frame>>(mediaType, frameCapacity, options);
    return std::make_shared<AsyncPlayerItemTrack<Frame>>(mediaType, frameCapacity, options);
}

}  // namespace tessel
