#pragma once

#include <optional>
#include <string>

#include <QMetaType>

namespace app {

// What a recorded or on-demand player is opened with. Every field may be absent; `url` is the
// empty text while a quality chooser has still to fill it.
struct VideoPlayerModel {
    using Text = std::optional<std::string>;
    Text id;
    Text courseId;
    Text ytFlag;
    Text chatId;
    Text videoId;
    Text url;
    Text title;
    Text image;

    // A copy with only the link replaced.
    VideoPlayerModel copyWith(std::string link) const;
    // For the debug log; absent values read "null", and links never appear.
    std::string toString() const;

    bool operator==(const VideoPlayerModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::VideoPlayerModel)
