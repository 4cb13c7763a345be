#pragma once

#include <QSize>
#include <QWidget>
#include <memory>

#include "app/models/download_object.h"

namespace app {

class VideoPlayerController;
class VideoPlayerHost;

// A downloaded video file under the app's own controls, with double-tap seeking and the
// watermark, and the download's name below it.
class DownloadedVideoPlayer : public QWidget {
    Q_OBJECT

public:
    DownloadedVideoPlayer(QString filePath, DownloadObject download, QWidget* parent = nullptr);
    ~DownloadedVideoPlayer() override;

    // 240 high, or the window's height over 1.5 when the window is wider than high.
    static int playerBoxHeight(QSize window);
    VideoPlayerHost* playerHost() const { return m_host; }
    QWidget* playerBox() const { return m_box; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<VideoPlayerController> m_controller;
    VideoPlayerHost* m_host = nullptr;
    QWidget* m_box = nullptr;
};

}  // namespace app
