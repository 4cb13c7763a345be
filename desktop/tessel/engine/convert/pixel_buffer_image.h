#pragma once

#include <QImage>
#include <optional>

namespace tessel {

class PixelBufferProtocol;

// The picture as a 32-bit RGB image of the same size, in the colours it is shown in; none when its
// format cannot be converted.
std::optional<QImage> toImage(const PixelBufferProtocol& pixelBuffer);

}  // namespace tessel
