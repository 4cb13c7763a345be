#pragma once

#include <chrono>
#include <memory>

#include "app/screens/live_class_player/live_class_view.h"

class QLabel;

namespace app {

class LiveClassLayout;
class VideoPlayerController;
class VideoPlayerHost;

// A live class played by the app's own player: the stream (its query cut for the class streams)
// with the player's Referer, looping and playing as soon as it opens, under the watermark; the
// poll and the chat over it only in full screen; the class panel beside it (below on a narrow window).
class LiveVideoPlayerWidget : public LiveClassView {
    Q_OBJECT

public:
    // What the player host is set up with for a live class.
    struct PlayerSettings {
        bool autoPlay = true;
        bool autoInitialize = true;
        bool looping = true;
        double aspectRatio = 16.0 / 9.0;
        bool allowFullScreen = true;
        bool isLive = false;
        bool showOptions = false;
        bool allowPlaybackSpeedChanging = false;
        bool showControls = true;
        // How long a stall lasts before the indicator shows.
        std::chrono::milliseconds progressIndicatorDelay{6000};
        bool operator==(const PlayerSettings&) const = default;
    };

    LiveVideoPlayerWidget(LiveVideoPlayerModel model, QWidget* parent = nullptr);
    ~LiveVideoPlayerWidget() override;

    static PlayerSettings settingsFor(const LiveVideoPlayerModel& model);

    const PlayerSettings& settings() const { return m_settings; }
    VideoPlayerController* controller() const { return m_controller.get(); }
    VideoPlayerHost* host() const { return m_host; }
    // The picture and the class's panel, beside or below it.
    LiveClassLayout* page() const { return m_page; }
    bool isFullScreen() const { return m_fullScreen; }
    // The overlays follow the player's full-screen state (the controls' full-screen button).
    void setFullScreen(bool on);

private:
    void showValue();

    PlayerSettings m_settings;
    std::shared_ptr<VideoPlayerController> m_controller;
    VideoPlayerHost* m_host = nullptr;
    LiveClassLayout* m_page = nullptr;
    QWidget* m_poll = nullptr;
    QWidget* m_chat = nullptr;
    QLabel* m_error = nullptr;
    bool m_fullScreen = false;
};

}  // namespace app
