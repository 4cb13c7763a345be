#pragma once

#include "desktop/tessel/engine/core/media_time.h"

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

namespace tessel {

class TSPictureInPictureController;
class VideoOutput;

// The span a floating picture may play over: from `start` for `duration`, or without bounds (a
// live stream).
struct PictureInPictureTimeRange {
    MediaTime start;
    MediaTime duration;
    bool unbounded = false;
};

// What a floating picture asks of the player whose video it shows.
class PictureInPicturePlaybackDelegate {
public:
    virtual ~PictureInPicturePlaybackDelegate() = default;
    virtual void setPlaying(bool playing) = 0;
    virtual PictureInPictureTimeRange timeRangeForPlayback() const = 0;
    virtual bool isPlaybackPaused() const = 0;
    virtual void didTransitionToRenderSize(QSize size) = 0;
    // Seeks by `seconds`; `completion` runs once the seek was asked for, not when it ends.
    virtual void skipByInterval(double seconds, std::function<void()> completion) = 0;
    virtual bool shouldProhibitBackgroundAudioPlayback() const = 0;
};

// The video a floating picture shows (the output's last picture) and the player that answers for
// its playback. The player empties it before its output goes, so a floating picture that outlives
// either shows nothing. Main thread only.
class PictureInPictureContentSource : public QObject {
    Q_OBJECT
public:
    PictureInPictureContentSource(VideoOutput* displayLayer,
                                  PictureInPicturePlaybackDelegate* playbackDelegate)
        : m_displayLayer(displayLayer), m_playbackDelegate(playbackDelegate) {}

    VideoOutput* displayLayer() const { return m_displayLayer; }
    PictureInPicturePlaybackDelegate* playbackDelegate() const { return m_playbackDelegate; }
    void clear() {
        m_displayLayer = nullptr;
        m_playbackDelegate = nullptr;
        Q_EMIT playbackStateInvalidated();
    }
    // The player's playback state changed: the floating picture reads it again.
    void invalidatePlaybackState() { Q_EMIT playbackStateInvalidated(); }

    // The floating-picture controller over a source, made by the player views (the engine has no
    // screen of its own); none until they set it.
    using Factory = std::function<std::shared_ptr<TSPictureInPictureController>(
        std::shared_ptr<PictureInPictureContentSource>)>;
    static void setControllerFactory(Factory factory) { s_factory = std::move(factory); }
    static const Factory& controllerFactory() { return s_factory; }

Q_SIGNALS:
    void playbackStateInvalidated();

private:
    VideoOutput* m_displayLayer;
    PictureInPicturePlaybackDelegate* m_playbackDelegate;
    static inline Factory s_factory;
};

}  // namespace tessel
