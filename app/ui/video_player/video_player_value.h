#pragma once

#include <QString>
#include <chrono>

namespace app {

// What a video surface last reported: times in milliseconds, the picture's size, and the error
// text (empty when there is none).
struct VideoPlayerValue {
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds duration{0};
    std::chrono::milliseconds bufferedStart{0};
    std::chrono::milliseconds bufferedEnd{0};
    bool playing = false;
    bool buffering = false;
    bool initialized = false;
    bool completed = false;
    double volume = 1.0;
    double speed = 1.0;
    int width = 0;
    int height = 0;
    QString error;

    bool hasError() const { return !error.isEmpty(); }
    double aspectRatio() const { return width > 0 && height > 0 ? double(width) / height : 1.0; }
    bool operator==(const VideoPlayerValue&) const = default;
};

}  // namespace app
