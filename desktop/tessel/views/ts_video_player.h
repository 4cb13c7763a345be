#pragma once

#include "desktop/tessel/views/ts_video_player_coordinator.h"

#include <QUrl>
#include <memory>

class QWidget;

namespace tessel {

class TSOptions;

// One description of a declarative player screen's video: which media, with which options, and
// the screen's coordinator. Values are made anew as the screen changes; the widget that hosts
// them calls `makeNSView` once, `updateNSView` for each later value and `dismantleNSView` when
// it goes, so the controller lives in the coordinator, not in the value. Equal when the URLs are.
struct TSVideoPlayer {
    using Coordinator = TSVideoPlayerCoordinator;

    TSVideoPlayer(Coordinator& coordinator, QUrl url, std::shared_ptr<TSOptions> options)
        : coordinator(&coordinator), url(std::move(url)), options(std::move(options)) {}

    bool operator==(const TSVideoPlayer& other) const { return url == other.url; }

    Coordinator& makeCoordinator() const { return *coordinator; }
    QWidget* makeNSView(Coordinator& context) const { return context.makeView(url, options); }
    // With the controller already on this URL nothing happens; else it is pointed at it (the
    // hosted widget stays the one made first).
    void updateNSView(QWidget* view, Coordinator& context) const;
    static void dismantleNSView(QWidget* view, Coordinator& coordinator);

    // Each stores its callback in the coordinator, replacing the earlier one, for chaining.
    TSVideoPlayer onPlay(Coordinator::PlayCallback callback) const;
    TSVideoPlayer onFinish(Coordinator::FinishCallback callback) const;
    TSVideoPlayer onStateChanged(Coordinator::StateCallback callback) const;
    TSVideoPlayer onBufferChanged(Coordinator::BufferCallback callback) const;

    Coordinator* coordinator;
    QUrl url;
    std::shared_ptr<TSOptions> options;
};

}  // namespace tessel
