/*
 * Presents a demuxed stream as a subtitle choice by forwarding to the shared track. It keeps no
 * copies, so a delay or enabled state set here changes the track itself, and the track must not be
 * null.
 */
#include "desktop/tessel/engine/demux/asset_track_subtitle_info.h"

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"

namespace tessel {

QString AssetTrackSubtitleInfo::subtitleID() const { return QString::number(m_track->trackID()); }
QString AssetTrackSubtitleInfo::name() const { return QString::fromStdString(m_track->name()); }
double AssetTrackSubtitleInfo::delay() const { return m_track->delay; }
void AssetTrackSubtitleInfo::setDelay(double delay) { m_track->delay = delay; }
bool AssetTrackSubtitleInfo::isEnabled() const { return m_track->isEnabled(); }
void AssetTrackSubtitleInfo::setEnabled(bool enabled) { m_track->setIsEnabled(enabled); }
std::vector<SubtitlePartPtr> AssetTrackSubtitleInfo::search(double time) const {
    return m_track->search(time);
}

}  // namespace tessel
