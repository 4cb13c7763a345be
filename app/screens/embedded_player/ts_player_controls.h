#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

namespace app {

// The native player's method channel "ts_player/method_channel", through the embedder's messenger.
// The newest native view answers. Errors of the player side never reach the caller: a failed seek
// is false, a failed read is null (both written to the debug log).
class TsPlayerControls {
public:
    TsPlayerControls() = delete;

    static constexpr const char* kChannel = "ts_player/method_channel";

    // True when the seek finished.
    static QCoro::Task<bool> seekToTimestamp(double seconds);
    // The position in seconds; null without a handler or a player.
    static QCoro::Task<std::optional<double>> getCurrentPlaybackTime();
    // The position read and the player ended in one call, so a closing screen keeps its resume
    // point even though the view is torn down right after; null when there was no player. With a
    // view id only that view answers, never a view opened since.
    static QCoro::Task<std::optional<double>> disposeAndGetTime(std::optional<std::int64_t> viewId = {});
    // "playing", "paused", "seeking", "finished" or "unknown"; null when it cannot be asked.
    static QCoro::Task<std::optional<QString>> getPlayerState();
};

}  // namespace app
