/*
 * Scales a picture into 32-bit RGB with one cached libswscale context. Both convert() overloads
 * choose an output format, a first row and a stride and leave the work to scale(), which renews
 * the context only when the Setup key differs from the last one. The RGBA overload returns a
 * pointer into m_rows, valid until the next such call or the converter's end.
 */
#include "desktop/tessel/engine/convert/picture_converter.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/output/color_conversion.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace tessel {

namespace {

int swsStandard(ColorConversion::Standard standard) {
    switch (standard) {
        case ColorConversion::Standard::bt709:
            return SWS_CS_ITU709;
        case ColorConversion::Standard::smpte240M:
            return SWS_CS_SMPTE240M;
        case ColorConversion::Standard::bt2020:
            return SWS_CS_BT2020;
        case ColorConversion::Standard::bt601:
            break;
    }
    return SWS_CS_ITU601;
}

}  // namespace

PictureConverter::~PictureConverter() { sws_freeContext(m_context); }

bool PictureConverter::converts(const PixelBufferProtocol& picture) {
    return sws_isSupportedInput(AVPixelFormat(picture.format())) > 0;
}

const uint8_t* PictureConverter::convert(const PixelBufferProtocol& picture, QSize size) {
    if (size.isEmpty()) return nullptr;
    const int stride = size.width() * 4;
    m_rows.resize(static_cast<size_t>(stride) * static_cast<size_t>(size.height()));
    // Written from the last row up, so that the first row in memory is the bottom one.
    uint8_t* bottom = m_rows.data() + static_cast<size_t>(size.height() - 1) * stride;
    // The negative stride walks back through the buffer: at 4x3 the stride is 16, the first
    // picture row is written at byte 32, the next at 16 and the last at 0.
    return scale(picture, size, AV_PIX_FMT_RGBA, bottom, -stride) ? m_rows.data() : nullptr;
}

bool PictureConverter::convert(const PixelBufferProtocol& picture, QImage& image) {
    // Qt's RGB32 is a native-endian 0xffRRGGBB word, as FFmpeg's RGB32.
    return image.format() == QImage::Format_RGB32 && !image.isNull() &&
           scale(picture, image.size(), AV_PIX_FMT_RGB32, image.bits(),
                 static_cast<int>(image.bytesPerLine()));
}

bool PictureConverter::scale(const PixelBufferProtocol& picture, QSize size, int format, uint8_t* firstRow,
                             int stride) {
    if (!converts(picture) || size.isEmpty()) return false;
    const Setup setup{picture.format(),
                      picture.width(),
                      picture.height(),
                      size,
                      format,
                      swsStandard(ColorConversion::standard(picture.yCbCrMatrix)),
                      picture.isFullRangeVideo};
    // The matrix and range belong to the key because sws_getCachedContext compares sizes, formats
    // and flags but not colour details.
    if (setup != m_setup) {
        // Cleared first, so a failed build is not taken for a match on the next call.
        m_setup.reset();
        m_context = sws_getCachedContext(m_context, setup.width, setup.height, AVPixelFormat(setup.format),
                                         size.width(), size.height(), AVPixelFormat(format), SWS_BILINEAR,
                                         nullptr, nullptr, nullptr);
        if (!m_context) return false;
        const int* coefficients = sws_getCoefficients(setup.standard);
        // The output range is full (1); brightness 0 and 1 << 16, which is 1.0 in 16.16 fixed
        // point, leave brightness, contrast and saturation unchanged.
        sws_setColorspaceDetails(m_context, coefficients, setup.fullRange, coefficients, 1, 0, 1 << 16,
                                 1 << 16);
        m_setup = setup;
    }
    // Entries past the picture's planes stay null.
    const uint8_t* planes[4] = {};
    int lineSizes[4] = {};
    for (int plane = 0; plane < picture.planeCount() && plane < 4; ++plane) {
        planes[plane] = picture.data(plane);
        lineSizes[plane] = picture.lineSize(plane);
    }
    uint8_t* rows[4] = {firstRow};
    const int strides[4] = {stride};
    sws_scale(m_context, planes, lineSizes, 0, picture.height(), rows, strides);
    return true;
}

}  // namespace tessel
