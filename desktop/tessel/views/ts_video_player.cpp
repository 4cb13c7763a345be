/*
 * Passes a value's updates, teardown and callbacks on to a coordinator; the value itself is not
 * changed, so its methods can be const.
 */
#include "desktop/tessel/views/ts_video_player.h"

#include <QWidget>
#include <utility>

namespace tessel {

// Only the URL is compared: new options with an unchanged URL are not applied.
void TSVideoPlayer::updateNSView(QWidget*, Coordinator& context) const {
    if (const TesselLayer* layer = context.playerLayer(); layer && layer->url() == url) return;
    context.makeView(url, options);
}

// The window's proportions are left as they are: the player sits inside the app's window.
void TSVideoPlayer::dismantleNSView(QWidget*, Coordinator& coordinator) { coordinator.resetPlayer(); }

// The returned copy points to the same coordinator, so callbacks chained on it land there too.
TSVideoPlayer TSVideoPlayer::onPlay(Coordinator::PlayCallback callback) const {
    coordinator->onPlay = std::move(callback);
    return *this;
}

TSVideoPlayer TSVideoPlayer::onFinish(Coordinator::FinishCallback callback) const {
    coordinator->onFinish = std::move(callback);
    return *this;
}

TSVideoPlayer TSVideoPlayer::onStateChanged(Coordinator::StateCallback callback) const {
    coordinator->onStateChanged = std::move(callback);
    return *this;
}

TSVideoPlayer TSVideoPlayer::onBufferChanged(Coordinator::BufferCallback callback) const {
    coordinator->onBufferChanged = std::move(callback);
    return *this;
}

}  // namespace tessel
