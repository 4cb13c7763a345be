/*
 * Makes a copy of the player's settings with another link, and a one-line text of them for
 * logging. Each optional text passes through logSafeText() on its way into the line.
 */
#include "app/models/live_video_player_model.h"

#include "app/models/log_safe_text.h"

namespace app {

LiveVideoPlayerModel LiveVideoPlayerModel::copyWith(std::string link) const {
    LiveVideoPlayerModel copy = *this;
    // Only `url` changes, and it is set even when `link` is empty; the object copied from keeps
    // its own link.
    copy.url = std::move(link);
    return copy;
}

std::string LiveVideoPlayerModel::toString() const {
    return "LiveVideoPlayerModel{id: " + logSafeText(id) + ", courseId: " + logSafeText(courseId) +
           ", ytFlag: " + logSafeText(ytFlag) + ", chatId: " + logSafeText(chatId) +
           ", videoId: " + logSafeText(videoId) + ", url: " + logSafeText(url) +
           ", title: " + logSafeText(title) + ", image: " + logSafeText(image) +
           ", liveRewindEnable: " + logSafeText(liveRewindEnable) +
           ", recordingSchedule: " + logSafeText(recordingSchedule) +
           " , chatStatus: " + logSafeText(chatStatus) + ", videoId: " + logSafeText(videoId) +
           ", enablePreview: " + std::to_string(enablePreview) + "}";
}

}  // namespace app
