#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_settings.h"
#include "platform/ui/navigator.h"

namespace app {

// The player component: the video's surface at its aspect ratio with the layers over it, the
// settings its controls read, and the full-screen switch. Full screen moves the player area, the
// surface in it, into a frameless full-screen window and back; the surface is never made again.
// Another video takes the current one's place on the same controller and surface
// (`replaceSource`): the layers stay as they are.
class VideoPlayerHost : public QWidget {
    Q_OBJECT

public:
    VideoPlayerHost(std::shared_ptr<VideoPlayerController> controller, VideoPlayerSettings settings,
                    QWidget* parent = nullptr);
    ~VideoPlayerHost() override;

    VideoPlayerController& controller() const { return *m_controller; }
    const std::shared_ptr<VideoPlayerController>& sharedController() const { return m_controller; }
    const VideoPlayerSettings& settings() const { return m_settings; }
    // The picture and its layers; inside this host or inside the full-screen window.
    QWidget* playerArea() const { return m_area; }
    double aspectRatio() const;

    // Puts `next` in the current video's place and opens it at `startAt` as the settings say
    // (playing at once unless playback is held).
    void replaceSource(VideoPlayerController::DataSource next, std::chrono::milliseconds startAt);

    // Ends the hold of the settings' `holdPlayback`: an auto-playing video plays at once, also while
    // it is still opening (the surface queues "play" behind "open").
    void releasePlayback();

    bool isFullScreen() const { return m_fullScreenWindow != nullptr; }
    void enterFullScreen();
    void exitFullScreen();
    void toggleFullScreen();

    // Where the controls open their sheets: the full-screen window's own while in full screen.
    platform::Navigator* sheetNavigator() const;

Q_SIGNALS:
    void fullScreenChanged(bool fullScreen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeArea();
    // Shows the controller's surface under the layers and follows its value.
    void attachSurface();
    // Opens the video when the settings ask for it, and plays it unless playback is held.
    void startOpening();
    void opened(bool success);

    std::shared_ptr<VideoPlayerController> m_controller;
    VideoPlayerSettings m_settings;
    QWidget* m_area = nullptr;
    QMetaObject::Connection m_valueListener;
    // Counts the videos: an open's answer for a replaced one is not the current one's.
    int m_generation = 0;
    QPointer<platform::Navigator> m_fullScreenWindow;
    bool m_playbackHeld = false;
    bool m_opening = false;   // "open" went out and has not been answered
    bool m_playSent = false;  // auto play's "play" went out
    bool m_shown = false;
};

}  // namespace app
