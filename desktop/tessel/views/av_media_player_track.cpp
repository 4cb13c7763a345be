/*
 * Presents the tracks of a QMediaPlayer as MediaPlayerTrack objects. tracks() goes through the
 * player's metadata list for one type and builds an object per entry, whose constructor copies
 * codec, size, rates and language, so later changes in the player's metadata do not reach it. The
 * enabled state is not stored in the track but worked out from the player on each call, so tracks
 * of the same player agree. For audio, both reading and switching fall back to a property on the
 * player while it has no audio output.
 */
#include "desktop/tessel/views/av_media_player_track.h"

#include <QLocale>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QSize>
#include <utility>

namespace tessel {

namespace {

// The four-character codes the formats are known by; the codec's name for the rest.
std::string codecCode(const QMediaMetaData& metaData, MediaType mediaType) {
    if (mediaType == MediaType::video) {
        const auto codec = metaData.value(QMediaMetaData::VideoCodec).value<QMediaFormat::VideoCodec>();
        switch (codec) {
            case QMediaFormat::VideoCodec::H264:
                return "avc1";
            case QMediaFormat::VideoCodec::H265:
                return "hvc1";
            case QMediaFormat::VideoCodec::MPEG4:
                return "mp4v";
            case QMediaFormat::VideoCodec::VP8:
                return "vp08";
            case QMediaFormat::VideoCodec::VP9:
                return "vp09";
            case QMediaFormat::VideoCodec::AV1:
                return "av01";
            case QMediaFormat::VideoCodec::MotionJPEG:
                return "jpeg";
            case QMediaFormat::VideoCodec::Unspecified:
                return {};
            default:
                return QMediaFormat::videoCodecName(codec).toStdString();
        }
    }
    if (mediaType == MediaType::audio) {
        const auto codec = metaData.value(QMediaMetaData::AudioCodec).value<QMediaFormat::AudioCodec>();
        switch (codec) {
            case QMediaFormat::AudioCodec::AAC:
                return "aac ";
            case QMediaFormat::AudioCodec::MP3:
                return ".mp3";
            case QMediaFormat::AudioCodec::Opus:
                return "opus";
            case QMediaFormat::AudioCodec::FLAC:
                return "fLaC";
            case QMediaFormat::AudioCodec::AC3:
                return "ac-3";
            case QMediaFormat::AudioCodec::Unspecified:
                return {};
            default:
                return QMediaFormat::audioCodecName(codec).toStdString();
        }
    }
    return {};
}

// Packs the code big-endian, first character in the highest byte: "avc1" gives 0x61766331. A codec
// name of another length gives 0. The cast to unsigned char keeps a byte above 0x7F from being
// sign-extended over the characters already packed.
uint32_t fourCharacterValue(const std::string& code) {
    if (code.size() != 4) return 0;
    uint32_t value = 0;
    for (const char c : code) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// Qt 6.4's FFmpeg backend crashes switching audio tracks while it has no audio output (no audio
// device): the choice is then kept on the player, to take effect with nothing to hear anyway.
constexpr const char* kHeldAudioTrack = "velmoraHeldAudioTrack";

bool canSwitchAudio(const QMediaPlayer& player) { return player.audioOutput() != nullptr; }

// The held index counts only while there is no audio output; with an output, or before a choice
// was held, the player's own index is the answer.
int activeAudioTrack(const QMediaPlayer& player) {
    const QVariant held = player.property(kHeldAudioTrack);
    return !canSwitchAudio(player) && held.isValid() ? held.toInt() : player.activeAudioTrack();
}

}  // namespace

void AVMediaPlayerTrack::setActiveAudioTrack(QMediaPlayer& player, int index) {
    if (canSwitchAudio(player))
        player.setActiveAudioTrack(index);
    else
        player.setProperty(kHeldAudioTrack, index);
}

AVMediaPlayerTrack::AVMediaPlayerTrack(QMediaPlayer* player, MediaType mediaType, int index,
                                       const QMediaMetaData& metaData)
    : m_player(player),
      m_mediaType(mediaType),
      m_index(index),
      m_description(codecCode(metaData, mediaType)) {
    // A track whose codec is unspecified, and every subtitle track, has an empty code and so gets
    // no format description; bitDepth() then reports 0.
    if (!m_description.empty()) {
        FormatDescription format;
        format.mediaType = mediaType;
        format.mediaSubType = fourCharacterValue(m_description);
        const QSize size = metaData.value(QMediaMetaData::Resolution).toSize();
        format.width = size.width();
        format.height = size.height();
        m_formatDescription = format;
    }
    const QVariant rate = metaData.value(QMediaMetaData::VideoFrameRate);
    // A missing or zero rate leaves the default of 24.
    if (rate.isValid() && rate.toDouble() > 0) m_nominalFrameRate = rate.toFloat();
    const QMediaMetaData::Key bitRateKey =
        mediaType == MediaType::video ? QMediaMetaData::VideoBitRate : QMediaMetaData::AudioBitRate;
    // A missing bit rate converts to 0.
    m_bitRate = metaData.value(bitRateKey).toLongLong();
    const QVariant language = metaData.value(QMediaMetaData::Language);
    if (language.isValid()) {
        const auto code = language.value<QLocale::Language>();
        // Without a known language the code stays unset and name() is empty; English gives "en".
        if (code != QLocale::AnyLanguage) m_languageCode = QLocale::languageToCode(code).toStdString();
    }
    // The player lists only the tracks its decoders can play.
    m_isPlayable = true;
}

std::vector<std::shared_ptr<MediaPlayerTrack>> AVMediaPlayerTrack::tracks(QMediaPlayer* player,
                                                                          MediaType mediaType) {
    std::vector<std::shared_ptr<MediaPlayerTrack>> list;
    if (!player) return list;
    QList<QMediaMetaData> metaData;
    if (mediaType == MediaType::video)
        metaData = player->videoTracks();
    else if (mediaType == MediaType::audio)
        metaData = player->audioTracks();
    else if (mediaType == MediaType::subtitle)
        metaData = player->subtitleTracks();
    // The position in this list is the index the player's active-track calls use, so it must not
    // be renumbered or filtered.
    for (int i = 0; i < metaData.size(); ++i)
        list.push_back(std::make_shared<AVMediaPlayerTrack>(player, mediaType, i, metaData[i]));
    return list;
}

bool AVMediaPlayerTrack::isEnabled() const {
    // The QPointer turns null when the player is destroyed, so a track may outlive it.
    if (!m_player) return false;
    switch (m_mediaType) {
        case MediaType::video:
            return m_player->activeVideoTrack() == m_index;
        case MediaType::audio:
            return activeAudioTrack(*m_player) == m_index;
        case MediaType::subtitle:
            return m_player->activeSubtitleTrack() == m_index;
        default:
            return false;
    }
}

void AVMediaPlayerTrack::setIsEnabled(bool enabled) {
    // The comparison also protects the other tracks: with track 2 active, disabling track 0
    // returns here, whereas going on would pass -1 and switch track 2 off. Disabling track 2
    // itself does pass -1.
    if (!m_player || enabled == isEnabled()) return;
    const int index = enabled ? m_index : -1;
    switch (m_mediaType) {
        case MediaType::video:
            m_player->setActiveVideoTrack(index);
            break;
        case MediaType::audio:
            setActiveAudioTrack(*m_player, index);
            break;
        case MediaType::subtitle:
            m_player->setActiveSubtitleTrack(index);
            break;
        default:
            break;
    }
}

}  // namespace tessel
