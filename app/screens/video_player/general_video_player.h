#pragma once

#include <QStackedLayout>
#include <QWidget>
#include <functional>
#include <memory>

namespace app {

class VideoPlayerController;
class VideoPlayerHost;

// Any plain video link in the app's own player: full screen under the common app bar, or embedded
// without one. No view limit, no resume, no report.
class GeneralVideoPlayer : public QWidget {
    Q_OBJECT

public:
    using ErrorView = std::function<QWidget*(QWidget* parent)>;

    // The picture shown in place of the video when the link fails.
    static ErrorView thumbnailErrorView(const QString& thumbnail);

    GeneralVideoPlayer(QString videoUrl, bool showAppBar, bool autoPlay, ErrorView errorView = {},
                       QWidget* parent = nullptr);
    ~GeneralVideoPlayer() override;

    VideoPlayerHost* playerHost() const { return m_host; }
    VideoPlayerController* controller() const { return m_controller.get(); }

private:
    void setUp();
    void showPlayer();
    void showFailure(const QString& error);

    QString m_videoUrl;
    bool m_autoPlay;
    ErrorView m_errorView;
    std::shared_ptr<VideoPlayerController> m_controller;
    VideoPlayerHost* m_host = nullptr;
    QStackedLayout* m_body = nullptr;
};

}  // namespace app
