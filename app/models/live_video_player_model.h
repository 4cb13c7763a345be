#pragma once

#include <optional>
#include <string>

#include <QMetaType>

namespace app {

// What a live player is opened with. `enablePreview` is 1 for a free preview, which the live
// players count against the preview budget.
struct LiveVideoPlayerModel {
    using Text = std::optional<std::string>;
    Text id;
    Text courseId;
    Text ytFlag;
    Text chatId;
    Text videoId;
    Text url;
    Text title;
    Text image;
    Text liveRewindEnable;
    Text recordingSchedule;
    Text chatStatus;
    Text playerUrl;
    Text playerToken;
    Text cookieValue;
    Text cookieKey;
    int enablePreview = 0;

    LiveVideoPlayerModel copyWith(std::string link) const;
    // For the debug log, in its historical shape (the video id twice); links and the player's
    // page, token and cookie never appear.
    std::string toString() const;

    bool operator==(const LiveVideoPlayerModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::LiveVideoPlayerModel)
