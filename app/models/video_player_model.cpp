/*
 * Implements link replacement and log output for the player's opening data.
 */
#include "app/models/video_player_model.h"

#include "app/models/log_safe_text.h"

namespace app {

// The original stays unchanged. An empty `link` gives a present but empty url, not an absent one.
VideoPlayerModel VideoPlayerModel::copyWith(std::string link) const {
    VideoPlayerModel copy = *this;
    copy.url = std::move(link);
    return copy;
}

// Any field added here must also go through logSafeText, which handles absent values and links.
std::string VideoPlayerModel::toString() const {
    return "VideoPlayerModel{id: " + logSafeText(id) + ", courseId: " + logSafeText(courseId) +
           ", ytFlag: " + logSafeText(ytFlag) + ", chatId: " + logSafeText(chatId) +
           ", videoId: " + logSafeText(videoId) + ", url: " + logSafeText(url) +
           ", title: " + logSafeText(title) + ", image: " + logSafeText(image) + "}";
}

}  // namespace app
