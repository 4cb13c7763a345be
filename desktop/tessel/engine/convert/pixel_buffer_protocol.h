#pragma once

#include "desktop/tessel/engine/core/color_space.h"

#include <QSizeF>
#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

// A decoded picture as the video output takes it: size, planes in CPU memory, bit depth and
// colour properties. Built on the decode thread, then only read, except for the colour members
// and the aspect ratio, which the video output may set on the main thread.
class PixelBufferProtocol {
public:
    virtual ~PixelBufferProtocol() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int32_t bitDepth() const = 0;
    // 6 when 10-bit samples sit in the low bits of 16-bit words, else 0.
    virtual uint8_t leftShift() const = 0;
    virtual int planeCount() const = 0;
    virtual int widthOfPlane(int plane) const = 0;
    virtual int heightOfPlane(int plane) const = 0;
    // The bytes of plane `plane` (heightOfPlane rows of lineSize bytes); null past the planes.
    virtual const uint8_t* data(int plane) const = 0;
    virtual int lineSize(int plane) const = 0;
    // The FFmpeg pixel format of the planes.
    virtual int format() const = 0;

    QSizeF size() const { return QSizeF(width(), height()); }

    // Pixel aspect ratio as horizontal and vertical spacing. Setting a size with a zero side or
    // equal sides keeps the current value.
    QSizeF aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(QSizeF ratio) {
        if (ratio.width() <= 0 || ratio.height() <= 0 || ratio.width() == ratio.height()) return;
        m_aspectRatio = ratio;
    }

    bool isFullRangeVideo = false;
    // Colour strings as the colour mappings name them; writing none keeps nothing else.
    std::optional<std::string> yCbCrMatrix;
    std::optional<std::string> colorPrimaries;
    std::optional<std::string> transferFunction;
    std::optional<double> gammaLevel;
    std::optional<std::string> chromaLocation;
    std::optional<ColorSpace> colorspace;

private:
    QSizeF m_aspectRatio{1, 1};
};

}  // namespace tessel
