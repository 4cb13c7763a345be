#pragma once

#include "desktop/tessel/views/player_view.h"
#include "desktop/tessel/views/player_view_options.h"

#include <QPointer>
#include <memory>

class QTimer;

namespace tessel {

class ClickGestureRecognizer;
class LayerContainerView;
class SeekView;
class SubtitleBackView;
class TesselResource;
class UIActivityIndicatorView;
class UILabel;

// The standard player view: the picture with a title band, a bottom band with the tool bar and
// the time slider, a buffering indicator, a replay button, a seek preview, the subtitle box and a
// moving watermark over it; menus on the option buttons, controls that hide themselves while
// playing, and clicks that show them or play and pause. It plays a resource of one or more
// definitions and switches between them keeping the position. Main thread only.
class VideoPlayerView : public PlayerView {
    Q_OBJECT
public:
    explicit VideoPlayerView(QWidget* parent = nullptr);
    ~VideoPlayerView() override;

    int currentDefinition() const { return m_currentDefinition; }
    const std::shared_ptr<TesselResource>& resource() const { return m_resource; }
    TSButton* backwardButton() const { return m_backwardButton; }
    TSButton* forwardButton() const { return m_forwardButton; }
    QWidget* contentOverlayView() const { return m_contentOverlayView; }
    QWidget* controllerView() const { return m_controllerView; }
    LayerContainerView* topMaskView() const { return m_topMaskView; }
    LayerContainerView* bottomMaskView() const { return m_bottomMaskView; }
    QWidget* navigationBar() const { return m_navigationBar; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* watermarkLabel() const { return m_watermarkLabel; }
    UILabel* subtitleLabel() const { return m_subtitleLabel; }
    SubtitleBackView* subtitleBackView() const { return m_subtitleBackView; }
    UIActivityIndicatorView* loadingIndector() const { return m_loadingIndector; }
    SeekView* seekToView() const { return m_seekToView; }
    TSButton* replayButton() const { return m_replayButton; }
    TSButton* lockButton() const { return m_lockButton; }
    ClickGestureRecognizer* tapGesture() const { return m_tapGesture; }
    ClickGestureRecognizer* doubleTapGesture() const { return m_doubleTapGesture; }
    bool isLock() const;
    bool isPlayed() const { return m_isPlayed; }
    bool isSliderSliding() const { return m_isSliderSliding; }
    bool shouldMoveWatermark() const { return m_shouldMoveWatermark; }
    // Whether an auto-hide of the controls is pending.
    bool isAutoHidePending() const;

    bool isMaskShow() const { return m_isMaskShow; }
    // Shows or hides the controls (also when the value is unchanged); shown, they hide themselves
    // again while playing.
    virtual void setIsMaskShow(bool show);

    // Sets the watermark's text and look and starts its moves, one per `delay` seconds.
    virtual void setUpWatermark(const QString& text, double delay);
    // One jump to a random place inside the controls, then the next one `delay` seconds later.
    virtual void moveWatermarkRandomly(double delay);
    // Loads `resource`, playing the definition at `definitionIndex` (clamped to the last) when
    // `isSetUrl`. A resource without definitions or a negative index is refused.
    virtual void set(std::shared_ptr<TesselResource> resource, int definitionIndex, bool isSetUrl);
    // Plays another definition of the resource from the current position.
    virtual void change(int definitionIndex);
    virtual void backwardButtonTapped();
    virtual void forwardButtonTapped();
    // Rebuilds the menus of the five option buttons.
    void buildMenusForButtons();
    // Applies the subtitle look of the subtitle model's settings.
    void updateSrt();
    virtual void tapGestureAction(ClickGestureRecognizer* gesture);
    virtual void doubleTapGestureAction();
    // The steps of a drag over the picture; no host here enables the drag.
    virtual void panGestureBegan(QPointF location, TSPanDirection direction);
    virtual void panGestureChanged(QPointF velocity, TSPanDirection direction);
    virtual float panValue(QPointF velocity, TSPanDirection direction, float currentTime, float totalTime);
    virtual void panGestureEnded();
    void showSeekToView(double second, bool isAdd);
    void hideSeekToView();

    // --- PlayerView ----------------------------------------------------------------------------
    void setPlayerLayer(std::unique_ptr<TesselLayer> layer) override;
    using PlayerView::onButtonPressed;
    void onButtonPressed(PlayerButtonType type, TSButton* button) override;
    void resetPlayer() override;
    using PlayerView::set;
    void set(const QUrl& url, std::shared_ptr<TSOptions> options) override;
    void slider(double value, ControlEvents event) override;
    using PlayerView::player;
    void player(TesselLayer& layer, TesselState state) override;
    void player(TesselLayer& layer, double currentTime, double totalTime) override;

protected:
    // Builds the view tree; called once from the constructor.
    virtual void setupUIComponents();
    virtual void setupSeekingButtons();
    // Wires the clicks. Called while the view is made, before a subclass exists: a subclass does
    // its own setup in its constructor.
    virtual void customizeUIComponents();
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TSPanDirection scrollDirection = TSPanDirection::horizontal;
    // The running target time of a drag or scroll seek, or the running volume of a scroll.
    float tmpPanValue = 0;

private:
    void layoutSubviews();
    void layoutSubtitleBox();
    void layoutWatermark();
    void setCurrentDefinition(int index);
    void setResource(std::shared_ptr<TesselResource> resource);
    void clearSubtitleBox();
    void showSubtitleParts();
    void autoFadeOutViewWithAnimation();
    void cancelAutoHide();
    void stopWatermark();
    void attachEngineView();
    void scheduleEmbeddedSubtitles(TesselLayer& layer);

    QPointer<QTimer> m_delayItem;
    ClickGestureRecognizer* m_tapGesture = nullptr;
    ClickGestureRecognizer* m_doubleTapGesture = nullptr;
    bool m_isSliderSliding = false;
    LayerContainerView* m_bottomMaskView;
    LayerContainerView* m_topMaskView;
    bool m_isPlayed = false;
    int m_currentDefinition = 0;
    std::shared_ptr<TesselResource> m_resource;
    TSButton* m_backwardButton;
    TSButton* m_forwardButton;
    QWidget* m_contentOverlayView;
    QWidget* m_controllerView;
    QWidget* m_navigationBar;
    UILabel* m_titleLabel;
    UILabel* m_watermarkLabel;
    UILabel* m_subtitleLabel;
    SubtitleBackView* m_subtitleBackView;
    UIActivityIndicatorView* m_loadingIndector;
    SeekView* m_seekToView;
    TSButton* m_replayButton;
    TSButton* m_lockButton;
    bool m_isMaskShow = true;
    bool m_shouldMoveWatermark = true;
    // Until its first jump the watermark keeps to the bottom-left corner.
    bool m_watermarkMoved = false;
    QPointer<QWidget> m_engineView;
};

}  // namespace tessel
