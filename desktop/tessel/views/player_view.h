#pragma once

#include "desktop/tessel/controls/player_button_type.h"
#include "desktop/tessel/controls/ts_slider_delegate.h"
#include "desktop/tessel/views/player_controller_delegate.h"
#include "desktop/tessel/views/tessel_layer_delegate.h"
#include "desktop/tessel/views/weak_delegate.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace tessel {

class PlayerToolBar;
class SubtitleModel;
class TSButton;
class TSOptions;
class TesselLayer;

// The base of the player views: owns one playback controller, one tool bar and one subtitle
// model, turns tool-bar presses and slider commits into controller calls and controller reports
// into tool-bar updates, and tells an optional delegate and two callbacks of each. It places
// nothing; its subclasses build the visible controls. Main thread only.
class PlayerView : public QWidget, public TesselLayerDelegate, public TSSliderDelegate {
    Q_OBJECT
public:
    explicit PlayerView(QWidget* parent = nullptr);
    ~PlayerView() override;

    TesselLayer* playerLayer() const { return m_playerLayer.get(); }
    // Replaces the controller (the old one is released) and becomes the new one's delegate.
    virtual void setPlayerLayer(std::unique_ptr<TesselLayer> layer);

    // Held weakly when it is a QObject.
    PlayerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PlayerControllerDelegate* delegate) { m_delegate.set(delegate); }
    PlayerToolBar* toolBar() const { return m_toolBar; }
    SubtitleModel& srtControl() const { return *m_srtControl; }
    // Called on every time tick with the current and total time.
    std::function<void(double, double)> playTimeDidChange;
    // Called when a `back` press is handled.
    std::function<void()> backBlock;

    double totalTime() const;
    void setTotalTime(double time);

    // The action every tool-bar button sends: a button with a marked menu entry pops its menu up,
    // any other press is handled by type.
    virtual void onButtonPressed(TSButton* button);
    virtual void onButtonPressed(PlayerButtonType type, TSButton* button);
    virtual void play();
    virtual void pause();
    // Without a controller nothing happens and `completion` is not called.
    virtual void seek(double time, std::function<void(bool)> completion);
    virtual void resetPlayer();
    virtual void set(const QUrl& url, std::shared_ptr<TSOptions> options);

    // --- TSSliderDelegate ----------------------------------------------------------------------
    void slider(double value, ControlEvents event) override;

    // --- TesselLayerDelegate -------------------------------------------------------------------
    void player(TesselLayer& layer, TesselState state) override;
    void player(TesselLayer& layer, double currentTime, double totalTime) override;
    void player(TesselLayer& layer, const TesselError* finish) override;
    void player(TesselLayer& layer, int bufferedCount, double consumeTime) override;

protected:
    // Shows `menu` with `item` at the button's place on the screen.
    virtual void popUpMenu(QMenu& menu, QAction* item, TSButton& button);

private:
    std::unique_ptr<TesselLayer> m_playerLayer;
    WeakDelegate<PlayerControllerDelegate> m_delegate;
    PlayerToolBar* m_toolBar;
    std::unique_ptr<SubtitleModel> m_srtControl;
};

}  // namespace tessel
