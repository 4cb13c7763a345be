#pragma once

#include "desktop/tessel/engine/core/content_mode.h"
#include "desktop/tessel/engine/core/media_load_state.h"
#include "desktop/tessel/engine/core/media_playback.h"
#include "desktop/tessel/engine/core/media_playback_state.h"
#include "desktop/tessel/engine/demux/media_player_track.h"
#include "desktop/tessel/engine/core/media_type.h"

#include <QImage>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tessel {

class DynamicInfo;
class MediaPlayerDelegate;
class SubtitleDataSouce;
class TSOptions;
class TSPictureInPictureController;

// A player engine as its controller and the desktop bridge see it. Engines are made by the name
// of their type (see `registerType`), for one URL and one option set.
class MediaPlayerProtocol : public MediaPlayback {
public:
    using Factory = std::function<std::unique_ptr<MediaPlayerProtocol>(const QUrl& url,
                                                                       std::shared_ptr<TSOptions> options)>;

    // Makes `name` a player type that `make` can create.
    static void registerType(const std::string& name, Factory factory);
    // A new engine of the type `name`, or none when no such type is registered.
    static std::unique_ptr<MediaPlayerProtocol> make(const std::string& name, const QUrl& url,
                                                     std::shared_ptr<TSOptions> options);

    virtual std::weak_ptr<MediaPlayerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<MediaPlayerDelegate> delegate) = 0;
    virtual QWidget* view() const = 0;
    virtual double playableTime() const = 0;
    virtual bool isReadyToPlay() const = 0;
    virtual MediaPlaybackState playbackState() const = 0;
    virtual MediaLoadState loadState() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool seekable() const = 0;
    virtual bool isMuted() const = 0;
    virtual void setIsMuted(bool muted) = 0;
    virtual bool allowsExternalPlayback() const = 0;
    virtual void setAllowsExternalPlayback(bool allows) = 0;
    virtual bool usesExternalPlaybackWhileExternalScreenIsActive() const = 0;
    virtual void setUsesExternalPlaybackWhileExternalScreenIsActive(bool uses) = 0;
    virtual bool isExternalPlaybackActive() const = 0;
    virtual float playbackRate() const = 0;
    virtual void setPlaybackRate(float rate) = 0;
    virtual float playbackVolume() const = 0;
    virtual void setPlaybackVolume(float volume) = 0;
    virtual ContentMode contentMode() const = 0;
    virtual void setContentMode(ContentMode mode) = 0;
    virtual SubtitleDataSouce* subtitleDataSouce() = 0;
    // No group-playback service exists on this desktop: engines have no coordinator.
    virtual void* playbackCoordinator() const { return nullptr; }
    virtual TSPictureInPictureController* pipController() = 0;
    virtual DynamicInfo* dynamicInfo() = 0;

    virtual void replace(const QUrl& url, std::shared_ptr<TSOptions> options) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // A picture of the current frame, handed to `completion` (none when there is no picture).
    virtual void thumbnailImageAtCurrentTime(std::function<void(std::optional<QImage>)> completion) = 0;
    virtual std::vector<std::shared_ptr<MediaPlayerTrack>> tracks(MediaType mediaType) = 0;
    virtual void select(const std::shared_ptr<MediaPlayerTrack>& track) = 0;

    // The frame rate of the first enabled video track, 0 without one.
    float nominalFrameRate();
};

}  // namespace tessel
