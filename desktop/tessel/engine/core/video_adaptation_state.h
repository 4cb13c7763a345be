#pragma once

#include <cstdint>
#include <vector>

namespace tessel {

// What the bit-rate switch decides on; kept up to date by the media item.
struct VideoAdaptationState {
    struct BitRateState {
        int64_t bitRate = 0;
        double time = 0;  // host time at which this bit rate came into use
    };

    VideoAdaptationState(std::vector<int64_t> bitRates, double duration)
        : m_bitRates(std::move(bitRates)), m_duration(duration) {}

    const std::vector<int64_t>& bitRates() const { return m_bitRates; }
    double duration() const { return m_duration; }

    float fps = 0;
    std::vector<BitRateState> bitRateStates;  // oldest first
    double currentPlaybackTime = 0;
    bool isPlayable = false;
    int loadedCount = 0;  // video packets plus frames buffered at the last update

private:
    std::vector<int64_t> m_bitRates;
    double m_duration;
};

}  // namespace tessel
