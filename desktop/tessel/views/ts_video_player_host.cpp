#include "desktop/tessel/views/ts_video_player_host.h"

#include <QVBoxLayout>
#include <utility>

namespace tessel {

TSVideoPlayerHost::TSVideoPlayerHost(TSVideoPlayer player, QWidget* parent)
    : QWidget(parent), m_player(std::move(player)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = m_player.makeNSView(m_player.makeCoordinator());
    if (m_view) layout->addWidget(m_view);
}

TSVideoPlayerHost::~TSVideoPlayerHost() {
    TSVideoPlayer::dismantleNSView(m_view, m_player.makeCoordinator());
    // The view belongs to the player or the coordinator, which delete it: never this host.
    if (m_view) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
}

void TSVideoPlayerHost::setPlayer(TSVideoPlayer player) {
    m_player = std::move(player);
    m_player.updateNSView(m_view, m_player.makeCoordinator());
}

}  // namespace tessel
