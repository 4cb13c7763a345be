#pragma once

namespace tessel {

// The buffering verdict: how much is buffered and whether playback may start or go on.
struct LoadingState {
    double loadedTime = 0;      // seconds, the smallest of the buffers considered
    double mostLoadedTime = 0;  // seconds, the largest of them (what reading is capped by)
    double progress = 0;        // per cent of the wanted forward buffer (may exceed 100)
    int packetCount = 0;
    int frameCount = 0;
    bool isEndOfFile = false;
    bool isPlayable = false;
    bool isFirst = false;
    bool isSeek = false;

    bool operator==(const LoadingState&) const = default;
};

}  // namespace tessel
