/*
 * Builds the constants that turn YCbCr samples into RGB. The function of() reads the picture's
 * plane count, range, matrix name and bit shift, picks the standard, and combines its coefficients
 * with the range scale and the offsets.
 */
#include "desktop/tessel/engine/output/color_conversion.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/color_keys.h"

namespace tessel {

namespace {

struct YCbCrCoefficients {
    float crR, crG, cbG, cbB;
};

// The factors follow from each standard's luma weights: BT.709 weighs red 0.2126, so crR is 2 x (1
// - 0.2126) = 1.5748.
YCbCrCoefficients coefficientsOf(ColorConversion::Standard standard) {
    switch (standard) {
        case ColorConversion::Standard::bt709:
            return {1.5748f, -0.4681243f, -0.1873243f, 1.8556f};
        case ColorConversion::Standard::smpte240M:
            return {1.576f, -0.47662196f, -0.22662197f, 1.826f};
        case ColorConversion::Standard::bt2020:
            return {1.4746001f, -0.57135314f, -0.16455312f, 1.8814f};
        case ColorConversion::Standard::bt601:
            break;
    }
    return {1.402f, -0.7141363f, -0.3441363f, 1.772f};
}

}  // namespace

ColorConversion::Standard ColorConversion::standard(const std::optional<std::string>& yCbCrMatrix) {
    if (!yCbCrMatrix) return Standard::bt601;
    if (*yCbCrMatrix == YCbCrMatrix::ITU_R_709_2) return Standard::bt709;
    if (*yCbCrMatrix == YCbCrMatrix::SMPTE_240M_1995) return Standard::smpte240M;
    if (*yCbCrMatrix == YCbCrMatrix::ITU_R_2020) return Standard::bt2020;
    return Standard::bt601;
}

ColorConversion::Matrix ColorConversion::conversionMatrix(Standard standard, bool fullRange) {
    // Video range stretches 16..235 luma and 16..240 chroma to the full scale.
    const float lumaScale = fullRange ? 1.0f : 1.1643835f;
    // 255/224 for chroma, as 255/219 for luma: luma 235 gives (235 - 16)/255 x 1.16438 = 1.
    const float chromaScale = fullRange ? 1.0f : 1.1383928f;
    const YCbCrCoefficients c = coefficientsOf(standard);
    // The columns are the shares of Y, Cb and Cr, the rows R, G and B.
    return {{{lumaScale, lumaScale, lumaScale, 0},
             {0, c.cbG * chromaScale, c.cbB * chromaScale, 0},
             {c.crR * chromaScale, c.crG * chromaScale, 0, 0}}};
}

std::array<float, 4> ColorConversion::colorOffset(bool fullRange) {
    // Chroma is centred on 128 in either range; only video range lifts black to 16.
    return {fullRange ? 0.0f : -16.0f / 255, -128.0f / 255, -128.0f / 255, 0};
}

std::optional<ColorConversion> ColorConversion::of(const PixelBufferProtocol& pixelBuffer) {
    if (pixelBuffer.planeCount() <= 1) return std::nullopt;
    const bool fullRange = pixelBuffer.isFullRangeVideo;
    // 64 shifts by six bits, so a 10-bit 1023 becomes 65472, close to the 16-bit full scale.
    const uint8_t multiplier = pixelBuffer.leftShift() != 0 ? 64 : 1;
    return ColorConversion{conversionMatrix(standard(pixelBuffer.yCbCrMatrix), fullRange),
                           colorOffset(fullRange),
                           {multiplier, multiplier, multiplier, 0}};
}

}  // namespace tessel
