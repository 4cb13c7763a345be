#pragma once

#include "desktop/tessel/engine/core/color_space.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

class PixelBufferProtocol;

// How one plane of a picture goes into its GL texture: the texture format, the client format and
// type of its samples, its size and its row length in pixels (the line size over the pixel size,
// for GL_UNPACK_ROW_LENGTH).
struct PlaneUpload {
    TexturePixelFormat textureFormat = TexturePixelFormat::r8Unorm;
    uint32_t internalFormat = 0;
    uint32_t format = 0;
    uint32_t type = 0;
    int bytesPerPixel = 1;
    int width = 0;
    int height = 0;
    int rowLength = 0;

    friend bool operator==(const PlaneUpload&, const PlaneUpload&) = default;

    // One entry per plane; empty when a plane has no data or a line size that is not whole pixels.
    static std::vector<PlaneUpload> of(const PixelBufferProtocol& pixelBuffer);
};

// What the textures of a picture are made for: while it holds from one picture to the next, the
// textures are kept and only their contents replaced; a change re-creates them and tells the
// options of the new video.
struct TextureSignature {
    int pixelFormat = -1;
    std::vector<int> widths;
    std::vector<int> heights;
    std::vector<TexturePixelFormat> formats;
    bool isFullRangeVideo = false;
    std::optional<std::string> yCbCrMatrix;
    std::optional<std::string> colorPrimaries;
    std::optional<std::string> transferFunction;

    friend bool operator==(const TextureSignature&, const TextureSignature&) = default;

    static TextureSignature of(const PixelBufferProtocol& pixelBuffer);
};

}  // namespace tessel
