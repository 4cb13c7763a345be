#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

class PixelBufferProtocol;

// The YUV-to-RGB constants a two- or three-plane picture is drawn with: RGB = matrix x (YCbCr +
// offset), after each sample is multiplied by the left shift.
struct ColorConversion {
    enum class Standard { bt601, bt709, smpte240M, bt2020 };

    // Three columns of four floats (the fourth is padding), the std140 layout of a mat3.
    using Matrix = std::array<std::array<float, 4>, 3>;

    Matrix matrix{};
    std::array<float, 4> offset{};
    // The sample multiplier per component: 1, or 64 for 10-bit samples in the low bits of 16-bit words.
    std::array<uint8_t, 4> leftShift{};

    friend bool operator==(const ColorConversion&, const ColorConversion&) = default;

    // The standard a colour-matrix attachment names; BT.601 for none or any other.
    static Standard standard(const std::optional<std::string>& yCbCrMatrix);
    static Matrix conversionMatrix(Standard standard, bool fullRange);
    static std::array<float, 4> colorOffset(bool fullRange);
    // None for a one-plane picture, which is drawn as packed colour.
    static std::optional<ColorConversion> of(const PixelBufferProtocol& pixelBuffer);
};

}  // namespace tessel
