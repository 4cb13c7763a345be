#pragma once

#include "desktop/tessel/engine/core/guarded.h"
#include "desktop/tessel/engine/core/log_handler.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace tessel {

// The process-wide engine settings: set on the main thread before a player is made and read from
// any thread afterwards; option sets copy several of them when they are made.
struct TSGlobalSettings {
    // Engine types by registered name (see MediaPlayerProtocol::registerType).
    Guarded<std::string> firstPlayerType{"TSAVPlayer"};
    Guarded<std::optional<std::string>> secondPlayerType;

    std::atomic<double> preferredForwardBufferDuration{3.0};
    std::atomic<double> maxBufferDuration{30.0};
    std::atomic<bool> isSecondOpen{false};
    std::atomic<bool> isAccurateSeek{false};
    std::atomic<bool> isLoopPlay{false};
    std::atomic<bool> isAutoPlay{true};
    std::atomic<bool> isSeekedAutoPlay{true};
    // Off until the video output takes hardware frames: each one would be copied back to memory.
    std::atomic<bool> hardwareDecode{false};
    std::atomic<bool> asynchronousDecompression{false};
    std::atomic<bool> isPipPopViewController{false};
    std::atomic<bool> canStartPictureInPictureAutomaticallyFromInline{false};
    std::atomic<bool> preferredFrame{true};
    std::atomic<bool> useSystemHTTPProxy{true};

    // Output classes by name.
    Guarded<std::string> audioPlayerType{"AudioEnginePlayer"};
    Guarded<std::string> videoPlayerType{"MetalPlayView"};
    std::atomic<bool> isClearVideoWhereReplace{true};
    std::atomic<int> yadifMode{1};
    std::atomic<bool> deInterlaceAddIdet{false};
    // Stack of the engine's worker and decode threads. FFmpeg's demuxers, decoders and log
    // formatting need far more than a small thread stack on Linux, so 1 MiB is the floor.
    std::atomic<int> stackSize{1 << 20};

    // The log gate and sink (the same as TSLogging's).
    LogLevel logLevel() const;
    void setLogLevel(LogLevel level);
    std::shared_ptr<LogHandler> logger() const;
    void setLogger(std::shared_ptr<LogHandler> logger);
};

}  // namespace tessel
