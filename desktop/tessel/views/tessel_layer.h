#pragma once

#include "desktop/tessel/engine/core/media_player_delegate.h"
#include "desktop/tessel/views/remote_command_center.h"
#include "desktop/tessel/views/tessel_state.h"
#include "desktop/tessel/views/ts_picture_in_picture_controller_delegate.h"
#include "desktop/tessel/views/weak_delegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

namespace tessel {

class MediaPlayerProtocol;
class TSOptions;
class TesselLayerDelegate;

// The playback controller a player view drives: owns one engine (never none), keeps a steadier
// state of its own, ticks its delegate every 0.1 s while ready, plays a list of URLs in turn,
// retries a failed engine once with the second engine type, and serves the media keys,
// now-playing information, display-sleep inhibit and picture in picture. It never touches the
// window it is shown in (the player sits inside the app's main window). Main thread only.
class TesselLayer : public QObject, public MediaPlayerDelegate, public TSPictureInPictureControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(int bufferingProgress READ bufferingProgress NOTIFY bufferingProgressChanged)
    Q_PROPERTY(int loopCount READ loopCount NOTIFY loopCountChanged)
    Q_PROPERTY(bool isPipActive READ isPipActive WRITE setIsPipActive NOTIFY isPipActiveChanged)
public:
    // The delegate is held weakly when it is a QObject, and must outlive the controller otherwise.
    TesselLayer(const QUrl& url, bool isAutoPlay, std::shared_ptr<TSOptions> options,
                TesselLayerDelegate* delegate, QObject* parent = nullptr);
    ~TesselLayer() override;
    TesselLayer(const TesselLayer&) = delete;
    TesselLayer& operator=(const TesselLayer&) = delete;

    TesselLayerDelegate* delegate() const;
    void setDelegate(TesselLayerDelegate* delegate);

    int bufferingProgress() const { return m_bufferingProgress; }
    int loopCount() const { return m_loopCount; }
    bool isPipActive() const { return m_isPipActive; }
    // Every write acts, also of the value it has: true starts the floating picture one event-loop
    // turn later, false stops it and brings the user back.
    void setIsPipActive(bool active);

    const std::shared_ptr<TSOptions>& options() const { return m_options; }
    MediaPlayerProtocol& player() const { return *m_player; }
    const QUrl& url() const { return m_url; }
    TesselState state() const { return m_state; }
    const QList<QUrl>& urls() const { return m_urls; }
    bool isAutoPlay() const { return m_isAutoPlay; }
    int bufferedCount() const { return m_bufferedCount; }
    double shouldSeekTo() const { return m_shouldSeekTo; }
    double startTime() const { return m_startTime; }
    bool isTimerRunning() const { return m_timer.isActive(); }

    virtual void set(const QUrl& url, std::shared_ptr<TSOptions> options);
    virtual void set(const QList<QUrl>& urls, std::shared_ptr<TSOptions> options);
    // Opens `url` with `options` in place of what plays now, at once, on the same engine and its
    // picture (only the media item is new): paused until played, as a new controller opens, and
    // the delegate hears of it as of a first open.
    void reopen(const QUrl& url, std::shared_ptr<TSOptions> options);
    virtual void play();
    virtual void pause();
    virtual void stop();
    virtual void seek(double time, bool autoPlay, std::function<void(bool)> completion);
    void seek(double time);
    void prepareToPlay();
    void registerRemoteControllEvent();
    // Moves on to the next or back to the previous URL of the playlist.
    void nextPlayer();
    void previousPlayer();
    // Private in spirit: nothing connects them to the application's background notifications.
    void enterBackground();
    void enterForeground();

    // --- MediaPlayerDelegate ---------------------------------------------------------------
    void readyToPlay(MediaPlayerProtocol& player) override;
    void changeLoadState(MediaPlayerProtocol& player) override;
    void changeBuffering(MediaPlayerProtocol& player, int progress) override;
    void playBack(MediaPlayerProtocol& player, int loopCount) override;
    void finish(MediaPlayerProtocol& player, const TesselError* error) override;

    // --- TSPictureInPictureControllerDelegate ----------------------------------------------
    void pictureInPictureControllerDidStopPictureInPicture(TSPictureInPictureController& controller) override;
    void pictureInPictureControllerRestoreUserInterfaceForPictureInPictureStop(
        TSPictureInPictureController& controller) override;

    // The engine type the controller makes for `options` (the first type, or the demuxing engine
    // for sphere displays).
    static std::string wantedPlayerType(const TSOptions& options);

Q_SIGNALS:
    void bufferingProgressChanged(int progress);
    void loopCountChanged(int count);
    void isPipActiveChanged(bool active);

private:
    void setState(TesselState state);
    void notifyState(TesselState state);
    void setPlayer(std::unique_ptr<MediaPlayerProtocol> player, std::string type);
    void setUrl(const QUrl& url);
    void startTimer();
    void tick();
    void updateNowPlayingInfo();
    void setIdleTimerDisabled(bool disabled);
    std::unique_ptr<MediaPlayerProtocol> makePlayer(const std::string& type, const QUrl& url,
                                                    std::string& made);
    // Whether the player is of `type`'s kind; a player of that type for the URL in its place.
    bool isPlayerType(const std::string& type) const;
    void usePlayer(const std::string& type);

    WeakDelegate<TesselLayerDelegate> m_delegate;
    int m_bufferingProgress = 0;
    int m_loopCount = 0;
    bool m_isPipActive = false;
    std::shared_ptr<TSOptions> m_options;
    std::unique_ptr<MediaPlayerProtocol> m_player;
    std::string m_playerType;  // the registered name the engine was made by
    QUrl m_url;
    TesselState m_state = TesselState::initialized;
    QTimer m_timer;
    QList<QUrl> m_urls;
    bool m_isAutoPlay = false;
    int m_bufferedCount = 0;
    double m_shouldSeekTo = 0;
    double m_startTime = 0;
    bool m_engineShutDown = false;  // by `stop()`, until the engine gets a new item
    // The engine reports to this handle, which dies first with the controller.
    std::shared_ptr<MediaPlayerDelegate> m_delegateHandle;
};

}  // namespace tessel
