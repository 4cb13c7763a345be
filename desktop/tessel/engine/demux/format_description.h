#pragma once

#include "desktop/tessel/engine/core/audio_format.h"
#include "desktop/tessel/engine/core/dynamic_range.h"
#include "desktop/tessel/engine/core/media_type.h"

#include <QSizeF>
#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

// What a stream's decoded pictures or samples look like: the engine's own form of a media format
// description, filled from FFmpeg's codec parameters.
struct FormatDescription {
    struct PixelAspectRatio {
        int64_t horizontalSpacing = 0;  // 0 when absent
        int64_t verticalSpacing = 0;
    };

    MediaType mediaType = MediaType::video;
    uint32_t mediaSubType = 0;  // four-character code
    int32_t width = 0;
    int32_t height = 0;
    std::optional<PixelAspectRatio> pixelAspectRatio;
    std::optional<bool> fullRangeVideoExtension;
    std::optional<int32_t> depthExtension;
    std::optional<std::string> colorPrimaries;
    std::optional<std::string> transferFunction;
    std::optional<std::string> yCbCrMatrix;
    std::optional<AudioFormat> audioStreamBasicDescription;

    // (horizontal, vertical) spacing when both are above 0, else (1, 1).
    QSizeF aspectRatio() const;
    // The width, and the height scaled by the pixel aspect ratio (truncated).
    QSizeF naturalSize() const;
    bool fullRangeVideo() const { return fullRangeVideoExtension.value_or(false); }
    // 10 for the 10-bit pixel formats, else 8.
    int32_t bitDepth() const;
    int32_t depth() const { return depthExtension.value_or(24); }
    uint32_t codecType() const { return mediaSubType; }
    DynamicRange dynamicRange() const;
};

}  // namespace tessel
