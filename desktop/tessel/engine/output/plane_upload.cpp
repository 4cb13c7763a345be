/*
 * Works out how the planes of a pixel buffer are uploaded to GL, and what has to stay equal for
 * textures to be reused. Both entry points get the plane formats from TSOptions::pixelFormat;
 * PlaneUpload::of turns them into GL constants through uploadOfFormat and adds sizes, while
 * TextureSignature::of collects values to compare with another picture's. Only GL constants are
 * used here, no GL calls.
 */
#include "desktop/tessel/engine/output/plane_upload.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <QtGui/qopengl.h>

namespace tessel {

namespace {

PlaneUpload uploadOfFormat(TexturePixelFormat format) {
    PlaneUpload upload;
    upload.textureFormat = format;
    switch (format) {
        case TexturePixelFormat::r8Unorm:
            upload.internalFormat = GL_R8, upload.format = GL_RED, upload.type = GL_UNSIGNED_BYTE,
            upload.bytesPerPixel = 1;
            break;
        case TexturePixelFormat::rg8Unorm:
            upload.internalFormat = GL_RG8, upload.format = GL_RG, upload.type = GL_UNSIGNED_BYTE,
            upload.bytesPerPixel = 2;
            break;
        case TexturePixelFormat::r16Unorm:
            upload.internalFormat = GL_R16, upload.format = GL_RED, upload.type = GL_UNSIGNED_SHORT,
            upload.bytesPerPixel = 2;
            break;
        case TexturePixelFormat::rg16Unorm:
            upload.internalFormat = GL_RG16, upload.format = GL_RG, upload.type = GL_UNSIGNED_SHORT,
            upload.bytesPerPixel = 4;
            break;
        // The reversed packed type puts the first component, blue, in the lowest ten bits and
        // alpha in the top two, so a pixel is one 32-bit word rather than four separate bytes.
        case TexturePixelFormat::bgr10a2Unorm:
            upload.internalFormat = GL_RGB10_A2, upload.format = GL_BGRA,
            upload.type = GL_UNSIGNED_INT_2_10_10_10_REV;
            upload.bytesPerPixel = 4;
            break;
        // GL_BGRA describes the order in client memory only; the texture itself is RGBA, so a
        // shader still reads red from r.
        case TexturePixelFormat::bgra8Unorm:
            upload.internalFormat = GL_RGBA8, upload.format = GL_BGRA, upload.type = GL_UNSIGNED_BYTE,
            upload.bytesPerPixel = 4;
            break;
    }
    return upload;
}

}  // namespace

std::vector<PlaneUpload> PlaneUpload::of(const PixelBufferProtocol& pixelBuffer) {
    const std::vector<TexturePixelFormat> formats =
        TSOptions::pixelFormat(pixelBuffer.planeCount(), pixelBuffer.bitDepth());
    std::vector<PlaneUpload> uploads;
    // An empty format list gives an empty result, the same answer as for a plane that cannot be
    // uploaded.
    for (int plane = 0; plane < static_cast<int>(formats.size()); ++plane) {
        PlaneUpload upload = uploadOfFormat(formats[static_cast<size_t>(plane)]);
        upload.width = pixelBuffer.widthOfPlane(plane);
        upload.height = pixelBuffer.heightOfPlane(plane);
        // A negative line size fails the width test below as well. One unusable plane empties the
        // whole result, so a picture is never described in part.
        const int lineSize = pixelBuffer.lineSize(plane);
        // A row shorter than the plane, or not whole pixels, would make GL read past the plane.
        if (!pixelBuffer.data(plane) || lineSize % upload.bytesPerPixel != 0 ||
            lineSize / upload.bytesPerPixel < upload.width || upload.width <= 0 || upload.height <= 0)
            return {};
        // With 1024 bytes per line and 2 bytes per pixel this is 512; for a plane 480 wide, GL
        // then skips 32 pixels of padding per row.
        upload.rowLength = lineSize / upload.bytesPerPixel;
        uploads.push_back(upload);
    }
    return uploads;
}

TextureSignature TextureSignature::of(const PixelBufferProtocol& pixelBuffer) {
    TextureSignature signature;
    signature.pixelFormat = pixelBuffer.format();
    for (int plane = 0; plane < pixelBuffer.planeCount(); ++plane) {
        signature.widths.push_back(pixelBuffer.widthOfPlane(plane));
        signature.heights.push_back(pixelBuffer.heightOfPlane(plane));
    }
    signature.formats = TSOptions::pixelFormat(pixelBuffer.planeCount(), pixelBuffer.bitDepth());
    // Colour attributes count too: a picture of the same size and format but another matrix has a
    // different signature.
    signature.isFullRangeVideo = pixelBuffer.isFullRangeVideo;
    signature.yCbCrMatrix = pixelBuffer.yCbCrMatrix;
    signature.colorPrimaries = pixelBuffer.colorPrimaries;
    signature.transferFunction = pixelBuffer.transferFunction;
    return signature;
}

}  // namespace tessel
