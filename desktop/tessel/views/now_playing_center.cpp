/*
 * Keeps the current now-playing map and playback state and signals only real changes; a change of
 * the elapsed time alone is stored without a signal.
 */
#include "desktop/tessel/views/now_playing_center.h"

namespace tessel {

NowPlayingCenter& NowPlayingCenter::shared() {
    static NowPlayingCenter* instance = new NowPlayingCenter;
    return *instance;
}

void NowPlayingCenter::setNowPlayingInfo(std::optional<QVariantMap> info) {
    if (info == m_info) return;
    auto withoutElapsed = [](std::optional<QVariantMap> map) {
        if (map) map->remove(elapsedPlaybackTimeKey);
        return map;
    };
    // Worked out before m_info is replaced. Going from none to a map still signals, even if the
    // map holds just the elapsed time.
    const bool onlyElapsed = withoutElapsed(info) == withoutElapsed(m_info) && info && m_info;
    m_info = std::move(info);
    if (!onlyElapsed) Q_EMIT nowPlayingInfoChanged();
}

void NowPlayingCenter::setPlaybackState(NowPlayingPlaybackState state) {
    if (state == m_playbackState) return;
    m_playbackState = state;
    Q_EMIT playbackStateChanged();
}

}  // namespace tessel
