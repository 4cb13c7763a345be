#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace app {

class VideoPlayerHost;

// One entry of the player's options sheet; `onTap` gets the sheet as its context.
struct OptionItem {
    QString iconName;  // an icon of the theme, or empty
    QString title;
    std::function<void(QWidget* sheet)> onTap;
};

// How a player host plays its video and what its controls offer.
struct VideoPlayerSettings {
    bool autoInitialize = false;
    bool autoPlay = false;
    // Auto play waits for the host's `releasePlayback()` (a video that may still be refused opens
    // paused); otherwise "play" goes right behind "open", so the video starts as soon as it is open.
    bool holdPlayback = false;
    std::chrono::milliseconds startAt{0};
    // Width over height; the picture's own when absent.
    std::optional<double> aspectRatio;
    bool looping = false;
    bool allowFullScreen = true;
    bool allowPlaybackSpeedChanging = true;
    bool isLive = false;
    // Buffering shows its indicator only once it lasted this long; at once when absent.
    std::optional<std::chrono::milliseconds> progressIndicatorDelay;
    // Options the controls' options button offers; no button when this gives none.
    std::function<std::vector<OptionItem>(QWidget* context)> additionalOptions;
    // Shows the options in place of the controls' own sheet.
    std::function<void(QWidget* context, std::vector<OptionItem> options)> optionsBuilder;
    // The view of a playing error; a centred exclamation mark when absent.
    std::function<QWidget*(QWidget* parent, const QString& error)> errorBuilder;
    // The layers over the picture, bottom to top; the standard controls when absent.
    std::function<std::vector<QWidget*>(VideoPlayerHost& host)> overlays;
};

}  // namespace app
