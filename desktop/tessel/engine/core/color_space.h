#pragma once

namespace tessel {

// Colour spaces of the video path.
enum class ColorSpace { sRGB, itur709, itur2020, itur2100PQ, itur2100HLG, displayP3PQ };

// Per-plane texture formats of the video path.
enum class TexturePixelFormat { bgra8Unorm, bgr10a2Unorm, r8Unorm, rg8Unorm, r16Unorm, rg16Unorm };

}  // namespace tessel
