// What a picture's planes become on the GPU: texture formats, sizes and row lengths per pixel
// format, when textures are kept, and the colour constants chosen per matrix, range and depth.

#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/core/color_keys.h"
#include "desktop/tessel/engine/output/color_conversion.h"
#include "desktop/tessel/engine/output/plane_upload.h"

#include <QtGui/qopengl.h>
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <memory>

using namespace tessel;

namespace {

// Checks what PlaneUpload, TextureSignature and ColorConversion derive from a PixelBuffer, as
// plain values and without creating a texture. uploadFrame allocates an AVFrame of a given format
// and size, a PixelBuffer is built from it, and the class under test turns that into upload
// parameters, a comparable signature or colour constants. The pixels are left unfilled, since the
// expectations concern layout and colour attributes. FrameFree lets a unique_ptr own the frame;
// av_frame_free takes the address of a pointer, here that of the local parameter.
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using UploadFrame = std::unique_ptr<AVFrame, FrameFree>;

// Format, width and height must be set before av_frame_get_buffer, which sizes the planes from
// them; alignment 0 lets FFmpeg choose the row padding.
UploadFrame uploadFrame(AVPixelFormat format, int width, int height) {
    UploadFrame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // ASSERT_GE cannot be used in a function that returns a value, so a failed allocation is
    // recorded and the frame is returned all the same.
    EXPECT_GE(av_frame_get_buffer(frame.get(), 0), 0);
    return frame;
}

// Planar formats give three one-channel textures, NV12 and P010 a luma texture plus a two-channel
// chroma one, and BGRA a single texture. Samples deeper than 8 bits go into 16-bit textures.
TEST(PlaneUpload, TexturesAndRowLengthsPerPixelFormat) {
    struct Plane {
        uint32_t internalFormat, format, type;
        int width, height;
    };
    struct Case {
        AVPixelFormat pixelFormat;
        int width, height;
        std::vector<Plane> planes;
    };
    const Case cases[] = {
        {AV_PIX_FMT_YUV420P,
         1280,
         720,
         {{GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1280, 720},
          {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 640, 360},
          {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 640, 360}}},
        // An odd width: chroma planes of width / 2.
        {AV_PIX_FMT_YUV420P,
         1281,
         720,
         {{GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1281, 720},
          {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 640, 360},
          {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 640, 360}}},
        {AV_PIX_FMT_YUV420P10LE,
         1920,
         1080,
         {{GL_R16, GL_RED, GL_UNSIGNED_SHORT, 1920, 1080},
          {GL_R16, GL_RED, GL_UNSIGNED_SHORT, 960, 540},
          {GL_R16, GL_RED, GL_UNSIGNED_SHORT, 960, 540}}},
        {AV_PIX_FMT_NV12,
         640,
         480,
         {{GL_R8, GL_RED, GL_UNSIGNED_BYTE, 640, 480}, {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 320, 240}}},
        {AV_PIX_FMT_P010LE,
         640,
         480,
         {{GL_R16, GL_RED, GL_UNSIGNED_SHORT, 640, 480}, {GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 320, 240}}},
        {AV_PIX_FMT_BGRA, 320, 200, {{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 320, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << av_get_pix_fmt_name(c.pixelFormat) << " " << c.width);
        const UploadFrame frame = uploadFrame(c.pixelFormat, c.width, c.height);
        const PixelBuffer picture(*frame, 256);
        const std::vector<PlaneUpload> uploads = PlaneUpload::of(picture);
        // The loop indexes both lists with one counter, so a differing count has to end the test
        // here.
        ASSERT_EQ(uploads.size(), c.planes.size());
        for (size_t plane = 0; plane < uploads.size(); ++plane) {
            const PlaneUpload& upload = uploads[plane];
            EXPECT_EQ(upload.internalFormat, c.planes[plane].internalFormat) << plane;
            EXPECT_EQ(upload.format, c.planes[plane].format) << plane;
            EXPECT_EQ(upload.type, c.planes[plane].type) << plane;
            EXPECT_EQ(upload.width, c.planes[plane].width) << plane;
            EXPECT_EQ(upload.height, c.planes[plane].height) << plane;
            // Padded rows are skipped through the row length, in pixels.
            EXPECT_EQ(upload.rowLength * upload.bytesPerPixel, picture.lineSize(static_cast<int>(plane)))
                << plane;
            // For P010 chroma, 320 pixels of two 16-bit channels take 4 bytes each, so a row needs
            // at least 1280 bytes, and padding makes rowLength exceed 320.
            EXPECT_GE(upload.rowLength, upload.width) << plane;
        }
    }
}

// The signature covers what the textures depend on: two buffers of one frame match, while each
// variant below differs from the first in a single property and must not.
TEST(PlaneUpload, TexturesKeptWhileSizeFormatAndColourHold) {
    const UploadFrame frame = uploadFrame(AV_PIX_FMT_YUV420P, 320, 240);
    const PixelBuffer first(*frame);
    PixelBuffer same(*frame);
    EXPECT_EQ(TextureSignature::of(first), TextureSignature::of(same));
    // The aspect ratio is drawn through the viewport, not the textures.
    same.setAspectRatio(QSizeF(4, 3));
    EXPECT_EQ(TextureSignature::of(first), TextureSignature::of(same));

    PixelBuffer otherMatrix(*frame);
    otherMatrix.yCbCrMatrix = std::string(YCbCrMatrix::ITU_R_709_2);
    PixelBuffer otherRange(*frame);
    otherRange.isFullRangeVideo = true;
    // The temporary frame is freed at the end of this statement, so the PixelBuffer compared
    // further down has to stand without it.
    const PixelBuffer otherSize(*uploadFrame(AV_PIX_FMT_YUV420P, 320, 242));
    const PixelBuffer otherFormat(*uploadFrame(AV_PIX_FMT_NV12, 320, 240));
    for (const PixelBuffer* changed :
         std::initializer_list<const PixelBuffer*>{&otherMatrix, &otherRange, &otherSize, &otherFormat})
        EXPECT_NE(TextureSignature::of(first), TextureSignature::of(*changed));
}

TEST(ColorConversion, VideoRangeMatricesPerStandard) {
    struct Case {
        std::optional<std::string> attachment;
        float cbG, cbB, crR, crG;
    };
    const Case cases[] = {
        {std::nullopt, -0.391762f, 2.017232f, 1.596027f, -0.812968f},
        {std::string(YCbCrMatrix::ITU_R_601_4), -0.391762f, 2.017232f, 1.596027f, -0.812968f},
        {std::string("unknown"), -0.391762f, 2.017232f, 1.596027f, -0.812968f},
        {std::string(YCbCrMatrix::ITU_R_709_2), -0.213249f, 2.112402f, 1.792741f, -0.532909f},
        {std::string(YCbCrMatrix::SMPTE_240M_1995), -0.257985f, 2.078705f, 1.794107f, -0.542583f},
        {std::string(YCbCrMatrix::ITU_R_2020), -0.187326f, 2.141772f, 1.678674f, -0.650424f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attachment.value_or("none"));
        const ColorConversion::Matrix matrix =
            ColorConversion::conversionMatrix(ColorConversion::standard(c.attachment), false);
        for (float yp : {matrix[0][0], matrix[0][1], matrix[0][2]}) EXPECT_NEAR(yp, 1.164384f, 1e-6);
        // Cb adds nothing to red and Cr nothing to blue, so these entries are exact zeros and need
        // no tolerance.
        EXPECT_EQ(matrix[1][0], 0);
        EXPECT_NEAR(matrix[1][1], c.cbG, 1e-6);
        EXPECT_NEAR(matrix[1][2], c.cbB, 1e-6);
        EXPECT_NEAR(matrix[2][0], c.crR, 1e-6);
        EXPECT_NEAR(matrix[2][1], c.crG, 1e-6);
        EXPECT_EQ(matrix[2][2], 0);
    }
}

TEST(ColorConversion, ConstantsChosenPerPicture) {
    // One plane: packed colour, no constants.
    EXPECT_FALSE(ColorConversion::of(PixelBuffer(*uploadFrame(AV_PIX_FMT_BGRA, 16, 16))));

    // Two-plane 8-bit video-range BT.709: its video-range matrix and offset, multiplier 1.
    PixelBuffer nv12(*uploadFrame(AV_PIX_FMT_NV12, 16, 16));
    nv12.yCbCrMatrix = std::string(YCbCrMatrix::ITU_R_709_2);
    const std::optional<ColorConversion> video = ColorConversion::of(nv12);
    // An empty optional must end the test before it is dereferenced below.
    ASSERT_TRUE(video);
    EXPECT_EQ(video->matrix, ColorConversion::conversionMatrix(ColorConversion::Standard::bt709, false));
    // In 8-bit video range black sits at 16 and neutral chroma at 128: -16 / 255 = -0.0627451 and
    // -128 / 255 = -0.5019608.
    EXPECT_FLOAT_EQ(video->offset[0], -0.0627451f);
    EXPECT_FLOAT_EQ(video->offset[1], -0.5019608f);
    EXPECT_FLOAT_EQ(video->offset[2], -0.5019608f);
    EXPECT_EQ(video->offset[3], 0);
    EXPECT_EQ(video->leftShift, (std::array<uint8_t, 4>{1, 1, 1, 0}));

    // Full-range 10-bit planar BT.2020: Yp 1, no luma offset, multiplier 64.
    PixelBuffer wide(*uploadFrame(AV_PIX_FMT_YUV420P10LE, 16, 16));
    wide.isFullRangeVideo = true;
    wide.yCbCrMatrix = std::string(YCbCrMatrix::ITU_R_2020);
    const std::optional<ColorConversion> full = ColorConversion::of(wide);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->matrix[0][0], 1);
    // Full range leaves out the 255 / 224 stretch, so red from Cr is the plain BT.2020 factor.
    EXPECT_EQ(full->matrix[2][0], 1.4746001f);
    EXPECT_EQ(full->offset, (std::array<float, 4>{0, -128.0f / 255, -128.0f / 255, 0}));
    // YUV420P10LE keeps its 10 bits in the low end of a 16-bit word. Multiplying by 64 = 2^6 moves
    // them up, so the peak 1023 becomes 65472 of 65535.
    EXPECT_EQ(full->leftShift, (std::array<uint8_t, 4>{64, 64, 64, 0}));

    // P010 keeps its samples in the high bits: no multiplier.
    const std::optional<ColorConversion> p010 =
        ColorConversion::of(PixelBuffer(*uploadFrame(AV_PIX_FMT_P010LE, 16, 16)));
    ASSERT_TRUE(p010);
    EXPECT_EQ(p010->leftShift, (std::array<uint8_t, 4>{1, 1, 1, 0}));
}

}  // namespace
