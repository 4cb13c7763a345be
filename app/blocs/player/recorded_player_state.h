#pragma once

#include <string>
#include <variant>

#include <QString>

#include "app/models/video_restriction_data_model.h"

namespace app {

// Every state but the first names the video it answers; a player ignores other videos' states.
struct RecordedPlayerInitial {
    bool operator==(const RecordedPlayerInitial&) const = default;
};
struct CanViewVideo {
    std::string videoId;
    VideoRestrictionDataModel data;
    bool operator==(const CanViewVideo&) const = default;
};
// The server refused: an answer other than 200 to the view-limit check.
struct LimitExceeded {
    std::string videoId;
    bool operator==(const LimitExceeded&) const = default;
};
// The check could not be made (no answer, or one that does not read); the player shows the text.
struct VideoRestrictionError {
    std::string videoId;
    QString message;
    bool operator==(const VideoRestrictionError&) const = default;
};
struct VideoWatchTimeUpdated {
    std::string videoId;
    bool operator==(const VideoWatchTimeUpdated&) const = default;
};
// A failed watch-time report: no player reads it as a refusal.
struct VideoWatchTimeFailed {
    std::string videoId;
    QString message;
    bool operator==(const VideoWatchTimeFailed&) const = default;
};

using RecordedPlayerState = std::variant<RecordedPlayerInitial, CanViewVideo, LimitExceeded,
                                         VideoRestrictionError, VideoWatchTimeUpdated, VideoWatchTimeFailed>;

}  // namespace app
