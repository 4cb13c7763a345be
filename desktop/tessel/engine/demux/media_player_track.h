#pragma once

#include "desktop/tessel/engine/core/color_space.h"
#include "desktop/tessel/engine/ffmpeg/dovi_decoder_configuration_record.h"
#include "desktop/tessel/engine/core/dynamic_range.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_field_order.h"
#include "desktop/tessel/engine/demux/format_description.h"
#include "desktop/tessel/engine/core/media_type.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

// One track of a player: what the views list and select.
class MediaPlayerTrack {
public:
    virtual ~MediaPlayerTrack() = default;

    virtual int32_t trackID() const = 0;
    virtual std::string name() const = 0;
    virtual std::optional<std::string> languageCode() const = 0;
    virtual MediaType mediaType() const = 0;
    virtual float nominalFrameRate() const = 0;
    virtual void setNominalFrameRate(float rate) = 0;
    virtual int64_t bitRate() const = 0;
    virtual int32_t bitDepth() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setIsEnabled(bool enabled) = 0;
    virtual bool isImageSubtitle() const = 0;
    virtual int16_t rotation() const = 0;
    virtual std::optional<DOVIDecoderConfigurationRecord> dovi() const = 0;
    virtual FFmpegFieldOrder fieldOrder() const = 0;
    virtual const FormatDescription* formatDescription() const = 0;
    virtual std::string description() const = 0;

    // The name of the language in the system's locale, none without a known language.
    std::optional<QString> language() const;
    QSizeF naturalSize() const;
    // The format's subtype, or the boxed-metadata subtype without a format.
    uint32_t mediaSubType() const;
    uint32_t codecType() const { return mediaSubType(); }
    std::optional<DynamicRange> dynamicRange() const;
    ColorSpace colorSpace() const;
    std::optional<std::string> yCbCrMatrix() const;
    std::optional<std::string> transferFunction() const;
    std::optional<std::string> colorPrimaries() const;
    std::optional<AudioFormat> audioStreamBasicDescription() const;
};

}  // namespace tessel
