#pragma once

#include "desktop/tessel/subtitles/subtitle_info.h"

#include <memory>

namespace tessel {

class FFmpegAssetTrack;

// An embedded subtitle stream as a subtitle choice. A separate object because the track's own
// `name` and `delay` are engine members of other types; it is known by the track's id as text.
class AssetTrackSubtitleInfo final : public SubtitleInfo {
public:
    explicit AssetTrackSubtitleInfo(std::shared_ptr<FFmpegAssetTrack> track) : m_track(std::move(track)) {}

    QString subtitleID() const override;
    QString name() const override;
    double delay() const override;
    void setDelay(double delay) override;
    // Enabled: the demuxer reads the stream (a text stream is read in any case).
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    std::vector<SubtitlePartPtr> search(double time) const override;

    const std::shared_ptr<FFmpegAssetTrack>& track() const { return m_track; }

private:
    std::shared_ptr<FFmpegAssetTrack> m_track;
};

}  // namespace tessel
