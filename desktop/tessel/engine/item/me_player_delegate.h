#pragma once

#include "desktop/tessel/engine/core/loading_state.h"
#include "desktop/tessel/engine/core/tessel_error.h"

#include <cstdint>
#include <optional>

namespace tessel {

// What a media item tells its engine player. Each call names the thread it comes from; the
// player moves to the main thread itself where it needs to.
class MEPlayerDelegate {
public:
    virtual ~MEPlayerDelegate() = default;

    // The input is open and its tracks are made (open thread).
    virtual void sourceDidOpened() = 0;
    // Opening failed (open thread).
    virtual void sourceDidFailed(const std::optional<TesselError>& error) = 0;
    // The input ended at once on opening (open thread), or every buffering track has played out
    // (the output thread that took the last frame).
    virtual void sourceDidFinished() = 0;
    // The buffering verdict, every 0.05 s while reading (main thread).
    virtual void sourceDidChange(const LoadingState& loadingState) = 0;
    // The video variant was switched (main thread).
    virtual void sourceDidChange(int64_t oldBitRate, int64_t newBitrate) = 0;
};

}  // namespace tessel
