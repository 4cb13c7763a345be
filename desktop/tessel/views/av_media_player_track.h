#pragma once

#include "desktop/tessel/engine/demux/format_description.h"
#include "desktop/tessel/engine/demux/media_player_track.h"

#include <QMediaMetaData>
#include <QPointer>
#include <optional>

class QMediaPlayer;

namespace tessel {

// One audio, video or subtitle track of the Qt Multimedia player, by its position among the
// player's tracks of that type. Enabled means it is the player's active track of its type; the
// player plays one track of each type at a time. Main thread only.
class AVMediaPlayerTrack final : public MediaPlayerTrack {
public:
    AVMediaPlayerTrack(QMediaPlayer* player, MediaType mediaType, int index, const QMediaMetaData& metaData);

    // The player's tracks of one type, in the player's order (subtitles for `subtitle`; none for
    // the other types).
    static std::vector<std::shared_ptr<MediaPlayerTrack>> tracks(QMediaPlayer* player, MediaType mediaType);

    // Makes track `index` (-1: none) the player's active audio track.
    static void setActiveAudioTrack(QMediaPlayer& player, int index);

    int index() const { return m_index; }

    int32_t trackID() const override { return m_index; }
    std::string name() const override { return m_languageCode.value_or(std::string()); }
    std::optional<std::string> languageCode() const override { return m_languageCode; }
    MediaType mediaType() const override { return m_mediaType; }
    float nominalFrameRate() const override { return m_nominalFrameRate; }
    void setNominalFrameRate(float rate) override { m_nominalFrameRate = rate; }
    int64_t bitRate() const override { return m_bitRate; }
    int32_t bitDepth() const override { return m_formatDescription ? 8 : 0; }
    bool isEnabled() const override;
    // Enabling makes it the active track of its type; disabling the active one leaves its type
    // without a track.
    void setIsEnabled(bool enabled) override;
    bool isImageSubtitle() const override { return false; }
    int16_t rotation() const override { return 0; }
    std::optional<DOVIDecoderConfigurationRecord> dovi() const override { return std::nullopt; }
    FFmpegFieldOrder fieldOrder() const override { return FFmpegFieldOrder::unknown; }
    const FormatDescription* formatDescription() const override {
        return m_formatDescription ? &*m_formatDescription : nullptr;
    }
    std::string description() const override { return m_description; }

    bool isPlayable() const { return m_isPlayable; }
    void setIsPlayable(bool playable) { m_isPlayable = playable; }

private:
    QPointer<QMediaPlayer> m_player;
    MediaType m_mediaType;
    int m_index;
    std::optional<FormatDescription> m_formatDescription;
    std::string m_description;
    float m_nominalFrameRate = 24;
    int64_t m_bitRate = 0;
    std::optional<std::string> m_languageCode;
    bool m_isPlayable = false;
};

}  // namespace tessel
