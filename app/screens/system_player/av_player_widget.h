#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace app {

class AVPlayerController;
class AVPlayerControls;
class AVPlayerView;

// A stream in the system player: the view, the moving watermark over it, the controls once the
// player is ready, and the owner's overlays while in full screen (each overlay fills the frame
// and places its content itself). Owns its controller.
class AVPlayerWidget : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString url;
        bool rewindEnabled = false;
        bool isLive = false;
        // Both on from the only caller; nothing on this desktop reads them.
        bool showControls = true;
        bool showWatermark = true;
        std::function<void()> onReady;
        std::function<void(const QString&)> onError;
        std::function<void(bool)> onFullScreenChanged;
        std::vector<QWidget*> fullScreenOverlays;
    };

    explicit AVPlayerWidget(Params params, QWidget* parent = nullptr);
    ~AVPlayerWidget() override;

    AVPlayerController& controller() const { return *m_controller; }
    const QString& url() const { return m_params.url; }
    AVPlayerView* view() const { return m_view; }
    AVPlayerControls* controls() const { return m_controls; }
    bool playerReady() const { return m_playerReady; }
    bool fullScreen() const { return m_fullScreen; }

    // What the view calls once its player reports ready.
    void onPlayerReady();
    void toggleFullScreen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLayers();

    Params m_params;
    AVPlayerController* m_controller = nullptr;
    AVPlayerView* m_view = nullptr;
    QWidget* m_watermark = nullptr;
    AVPlayerControls* m_controls = nullptr;
    bool m_playerReady = false;
    bool m_fullScreen = false;
};

}  // namespace app
