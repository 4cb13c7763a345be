/*
 * Converts one picture to a QImage of its own pixel size with a temporary PictureConverter, so a
 * scaling context is built and freed on each conversion; an empty size or unreadable format gives
 * nullopt.
 */
#include "desktop/tessel/engine/convert/pixel_buffer_image.h"

#include "desktop/tessel/engine/convert/picture_converter.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"

namespace tessel {

std::optional<QImage> toImage(const PixelBufferProtocol& pixelBuffer) {
    if (pixelBuffer.width() <= 0 || pixelBuffer.height() <= 0) return std::nullopt;
    QImage image(pixelBuffer.width(), pixelBuffer.height(), QImage::Format_RGB32);
    PictureConverter converter;
    if (!converter.convert(pixelBuffer, image)) return std::nullopt;
    return image;
}

}  // namespace tessel
