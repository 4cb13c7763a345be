#pragma once

#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/views/controller_time_model.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel/views/tessel_layer_delegate.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace tessel {

class TSOptions;

// The long-lived state of a declarative player screen: owns the playback controller and is its
// delegate, publishes mute, volume, rate, scaling, whether the controls mask shows, the subtitle
// model and a whole-second time model, hides the mask and the mouse cursor once playback runs,
// and hides a mask shown again during playback after `animateDelayTimeInterval`. The screen keeps
// one coordinator across re-creations of its `TSVideoPlayer` values. Main thread only.
class TSVideoPlayerCoordinator : public QObject, public TesselLayerDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isMuted READ isMuted WRITE setIsMuted NOTIFY isMutedChanged)
    Q_PROPERTY(float playbackVolume READ playbackVolume WRITE setPlaybackVolume NOTIFY playbackVolumeChanged)
    Q_PROPERTY(bool isScaleAspectFill READ isScaleAspectFill WRITE setIsScaleAspectFill NOTIFY
                   isScaleAspectFillChanged)
    Q_PROPERTY(float playbackRate READ playbackRate WRITE setPlaybackRate NOTIFY playbackRateChanged)
    Q_PROPERTY(bool isMaskShow READ isMaskShow WRITE setIsMaskShow NOTIFY isMaskShowChanged)
public:
    using PlayCallback = std::function<void(double currentTime, double totalTime)>;
    using FinishCallback = std::function<void(TesselLayer&, const TesselError*)>;
    using StateCallback = std::function<void(TesselLayer&, TesselState)>;
    using BufferCallback = std::function<void(int bufferedCount, double consumeTime)>;

    // Seconds a mask shown again during playback stays before it hides, for every coordinator.
    static inline double animateDelayTimeInterval = 5;

    explicit TSVideoPlayerCoordinator(QObject* parent = nullptr);
    ~TSVideoPlayerCoordinator() override;

    // Every assignment is announced and, with a controller, handed to its engine (also an
    // unchanged value); without one the value is only stored.
    bool isMuted() const { return m_isMuted; }
    void setIsMuted(bool muted);
    float playbackVolume() const { return m_playbackVolume; }
    void setPlaybackVolume(float volume);
    // Fill when true, fit when false.
    bool isScaleAspectFill() const { return m_isScaleAspectFill; }
    void setIsScaleAspectFill(bool fill);
    float playbackRate() const { return m_playbackRate; }
    void setPlaybackRate(float rate);
    bool isMaskShow() const { return m_isMaskShow; }
    // A change runs the mask rules with the automatic hide.
    void setIsMaskShow(bool show);

    SubtitleModel& subtitleModel() { return m_subtitleModel; }
    ControllerTimeModel& timemodel() { return m_timemodel; }
    TesselLayer* playerLayer() const { return m_playerLayer.get(); }
    // The old controller is paused and loses this delegate; it is not stopped.
    void setPlayerLayer(std::unique_ptr<TesselLayer> layer);
    bool isHidePending() const { return m_delayHide.isActive(); }
    // The controller's state, `initialized` without one.
    TesselState state() const;

    PlayCallback onPlay;
    FinishCallback onFinish;
    StateCallback onStateChanged;
    BufferCallback onBufferChanged;

    // Points the controller at `url` (making it on first use) and returns the widget showing
    // its picture: the engine's view, or an empty widget of the coordinator's own.
    QWidget* makeView(const QUrl& url, std::shared_ptr<TSOptions> options);
    // Clears the callbacks, releases the controller, cancels the pending hide and disables the
    // selected subtitle (the selection stays). A later `makeView` makes a new controller.
    void resetPlayer();
    void mask(bool show, bool autoHide);
    // Seeks by or to seconds, with the controller's autoplay-after-seek setting.
    void skip(int interval);
    void seek(double time);

    // --- TesselLayerDelegate -----------------------------------------------------------------
    void player(TesselLayer& layer, TesselState state) override;
    void player(TesselLayer& layer, double currentTime, double totalTime) override;
    void player(TesselLayer& layer, const TesselError* finish) override;
    void player(TesselLayer& layer, int bufferedCount, double consumeTime) override;

Q_SIGNALS:
    void isMutedChanged(bool muted);
    void playbackVolumeChanged(float volume);
    void isScaleAspectFillChanged(bool fill);
    void playbackRateChanged(float rate);
    void isMaskShowChanged(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachSubtitles();
    void hideCursorUntilMouseMoves();
    void showCursor();

    bool m_isMuted = false;
    float m_playbackVolume = 1.0f;
    bool m_isScaleAspectFill = false;
    float m_playbackRate = 1.0f;
    bool m_isMaskShow = true;
    SubtitleModel m_subtitleModel;
    ControllerTimeModel m_timemodel;
    std::unique_ptr<TesselLayer> m_playerLayer;
    QTimer m_delayHide;
    bool m_cursorHidden = false;
    std::unique_ptr<QWidget> m_emptyView;
};

}  // namespace tessel
