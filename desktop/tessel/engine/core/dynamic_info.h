#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tessel {

// Run-time statistics of one engine. The media item writes the counters and the display rate on
// the thread that shows frames; views read them from the main thread.
class DynamicInfo : public QObject {
    Q_OBJECT
public:
    using Metadata = std::map<std::string, std::string>;

    DynamicInfo(std::function<Metadata()> metadata, std::function<int64_t()> bytesRead,
                std::function<int()> audioBitrate, std::function<int()> videoBitrate);

    // Each read asks its source again; nothing is cached.
    Metadata metadata() const { return m_metadataBlock(); }
    int64_t bytesRead() const { return m_bytesReadBlock(); }
    int audioBitrate() const { return m_audioBitrateBlock(); }
    int videoBitrate() const { return m_videoBitrateBlock(); }

    double displayFPS() const { return m_displayFPS.load(std::memory_order_relaxed); }
    void setDisplayFPS(double fps);

    std::atomic<double> audioVideoSyncDiff{0.0};
    std::atomic<uint32_t> droppedVideoFrameCount{0};
    std::atomic<uint32_t> droppedVideoPacketCount{0};

Q_SIGNALS:
    void displayFPSChanged(double fps);

private:
    std::function<Metadata()> m_metadataBlock;
    std::function<int64_t()> m_bytesReadBlock;
    std::function<int()> m_audioBitrateBlock;
    std::function<int()> m_videoBitrateBlock;
    std::atomic<double> m_displayFPS{0.0};
};

}  // namespace tessel
