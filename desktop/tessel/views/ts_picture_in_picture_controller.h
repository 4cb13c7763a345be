#pragma once

#include "desktop/tessel/views/weak_delegate.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace tessel {

class PictureInPictureContentSource;
class PictureInPictureWindow;
class TSPictureInPictureControllerDelegate;
class TesselLayer;

// The floating picture of one engine: a small always-on-top window (the window manager may
// ignore that hint; Wayland does) that shows the engine's video through a second view of its video
// output, with play/pause, skip, "return" and "close". Made by the engine on first use (see
// `registerFactory`). Main thread only.
class TSPictureInPictureController : public QObject,
                                     public std::enable_shared_from_this<TSPictureInPictureController> {
    Q_OBJECT
public:
    explicit TSPictureInPictureController(std::shared_ptr<PictureInPictureContentSource> contentSource);
    ~TSPictureInPictureController() override;

    // Lets the engines make this controller for their video.
    static void registerFactory();

    const std::shared_ptr<PictureInPictureContentSource>& contentSource() const { return m_contentSource; }
    void setContentSource(std::shared_ptr<PictureInPictureContentSource> contentSource);
    // Held weakly when it is a QObject.
    TSPictureInPictureControllerDelegate* delegate() const;
    void setDelegate(TSPictureInPictureControllerDelegate* delegate);

    void startPictureInPicture();
    void stopPictureInPicture();
    bool isPictureInPictureActive() const { return m_active; }
    // The window, none before the first start.
    PictureInPictureWindow* window() const { return m_window; }

    // Floats the controller's picture with `view` as delegate (and, with the pop-up option, as
    // the controller whose engine is muted while another plays).
    void start(TesselLayer& view);
    // Stops floating; with the pop-up option and `restoreUserInterface`, the recorded controller
    // plays again, unmuted.
    void stop(bool restoreUserInterface);
    TesselLayer* view() const { return m_view; }
    // The controller floating with the pop-up option on, none otherwise. Held weakly: the engine
    // owns its controller.
    static std::shared_ptr<TSPictureInPictureController> pipController() { return s_pipController.lock(); }

private:
    void closeFromWindow();
    void returnFromWindow();

    std::shared_ptr<PictureInPictureContentSource> m_contentSource;
    WeakDelegate<TSPictureInPictureControllerDelegate> m_delegate;
    QPointer<PictureInPictureWindow> m_window;
    QPointer<TesselLayer> m_view;
    bool m_active = false;
    static inline std::weak_ptr<TSPictureInPictureController> s_pipController;
};

}  // namespace tessel
