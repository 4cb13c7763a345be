#include "desktop/tessel/engine/convert/pixel_buffer_image.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace tessel {

std::optional<QImage> toImage(const PixelBufferProtocol& pixelBuffer) {
    const int width = pixelBuffer.width();
    const int height = pixelBuffer.height();
    if (width <= 0 || height <= 0) return std::nullopt;
    SwsContext* context =
        sws_getContext(width, height, static_cast<AVPixelFormat>(pixelBuffer.format()), width, height,
                       AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context) return std::nullopt;
    QImage image(width, height, QImage::Format_RGB32);
    const uint8_t* source[4] = {};
    int sourceLines[4] = {};
    for (int plane = 0; plane < std::min(pixelBuffer.planeCount(), 4); ++plane) {
        source[plane] = pixelBuffer.data(plane);
        sourceLines[plane] = pixelBuffer.lineSize(plane);
    }
    uint8_t* destination[4] = {image.bits()};
    const int destinationLines[4] = {static_cast<int>(image.bytesPerLine())};
    const int rows = sws_scale(context, source, sourceLines, 0, height, destination, destinationLines);
    sws_freeContext(context);
    if (rows <= 0) return std::nullopt;
    return image;
}

}  // namespace tessel
