#pragma once

#include "desktop/tessel/views/ts_video_player.h"

#include <QPointer>
#include <QWidget>

namespace tessel {

// Shows a declarative player description in a widget tree: the first description makes the
// view, each later one goes to that same view, and the view is dismantled when the host goes.
// The descriptions' coordinator must outlive the host.
class TSVideoPlayerHost : public QWidget {
public:
    explicit TSVideoPlayerHost(TSVideoPlayer player, QWidget* parent = nullptr);
    ~TSVideoPlayerHost() override;

    // The screen's next description of its video.
    void setPlayer(TSVideoPlayer player);

    const TSVideoPlayer& player() const { return m_player; }
    QWidget* playerView() const { return m_view; }

private:
    TSVideoPlayer m_player;
    QPointer<QWidget> m_view;
};

}  // namespace tessel
