/*
 * Answers questions about a track from three virtuals that concrete tracks supply: languageCode(),
 * dovi() and formatDescription(). Nothing is cached, so each call reads the current values. A null
 * format description is normal here and gives every getter that reads it a fallback.
 */
#include "desktop/tessel/engine/demux/media_player_track.h"

#include "desktop/tessel/engine/core/four_cc.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <QLocale>

namespace tessel {

std::optional<QString> MediaPlayerTrack::language() const {
    const std::optional<std::string> code = languageCode();
    if (!code) return std::nullopt;
    const QLocale::Language language = QLocale::codeToLanguage(QString::fromStdString(*code));
    // Qt answers AnyLanguage for a code it does not know; that and the C locale count as no
    // language.
    if (language == QLocale::AnyLanguage || language == QLocale::C) return std::nullopt;
    return QLocale::languageToString(language);
}

QSizeF MediaPlayerTrack::naturalSize() const {
    const FormatDescription* format = formatDescription();
    return format ? format->naturalSize() : QSizeF(0, 0);
}

uint32_t MediaPlayerTrack::mediaSubType() const {
    const FormatDescription* format = formatDescription();
    // The fallback is a real code, so callers cannot tell a missing format from this value alone.
    return format ? format->mediaSubType : fourCC("mebx");
}

std::optional<DynamicRange> MediaPlayerTrack::dynamicRange() const {
    // The Dolby Vision record wins over the format, and is enough even when there is no format
    // description.
    if (dovi()) return DynamicRange::dolbyVision;
    const FormatDescription* format = formatDescription();
    if (!format) return std::nullopt;
    return format->dynamicRange();
}

ColorSpace MediaPlayerTrack::colorSpace() const {
    // Both arguments may be empty, as they are without a format description.
    return TSOptions::colorSpace(yCbCrMatrix(), transferFunction());
}

std::optional<std::string> MediaPlayerTrack::yCbCrMatrix() const {
    const FormatDescription* format = formatDescription();
    return format ? format->yCbCrMatrix : std::nullopt;
}

std::optional<std::string> MediaPlayerTrack::transferFunction() const {
    const FormatDescription* format = formatDescription();
    return format ? format->transferFunction : std::nullopt;
}

std::optional<std::string> MediaPlayerTrack::colorPrimaries() const {
    const FormatDescription* format = formatDescription();
    return format ? format->colorPrimaries : std::nullopt;
}

std::optional<AudioFormat> MediaPlayerTrack::audioStreamBasicDescription() const {
    const FormatDescription* format = formatDescription();
    return format ? format->audioStreamBasicDescription : std::nullopt;
}

}  // namespace tessel
