/*
 * Keeps the callbacks that the statistics are read through and announces changes of the display
 * rate.
 */
#include "desktop/tessel/engine/core/dynamic_info.h"

namespace tessel {

DynamicInfo::DynamicInfo(std::function<Metadata()> metadata, std::function<int64_t()> bytesRead,
                         std::function<int()> audioBitrate, std::function<int()> videoBitrate)
    : m_metadataBlock(std::move(metadata)),
      m_bytesReadBlock(std::move(bytesRead)),
      m_audioBitrateBlock(std::move(audioBitrate)),
      m_videoBitrateBlock(std::move(videoBitrate)) {}

void DynamicInfo::setDisplayFPS(double fps) {
    // Swapping and comparing in one step makes a repeated value silent: setting 60 twice emits
    // once.
    if (m_displayFPS.exchange(fps, std::memory_order_relaxed) != fps) Q_EMIT displayFPSChanged(fps);
}

}  // namespace tessel
