#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

struct SwsContext;

namespace tessel {

class PixelBufferProtocol;

// Turns a picture into RGB on the CPU with libswscale, scaled to the size it is drawn at and with
// the colour standard and range it carries, as the shaders would draw it: into RGBA rows with the
// bottom row first, as GL keeps a texture, or into an image the raster engine paints. The scaling
// context is kept while the picture's format, size and colours and the size and format asked for
// stay the same.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Whether `picture` converts: a format libswscale reads.
    static bool converts(const PixelBufferProtocol& picture);
    // The rows of `picture` scaled to `size` (width * 4 bytes each, `size.height()` of them), null
    // when it does not convert.
    const uint8_t* convert(const PixelBufferProtocol& picture, QSize size);
    // `picture` scaled to the size of `image`, written into it; `image` is of
    // `QImage::Format_RGB32`. False when it does not convert.
    bool convert(const PixelBufferProtocol& picture, QImage& image);

private:
    // Writes `picture` scaled to `size` as the FFmpeg pixel format `format`, from `firstRow` on,
    // `stride` bytes (negative: upwards) from one row to the next.
    bool scale(const PixelBufferProtocol& picture, QSize size, int format, uint8_t* firstRow, int stride);

    struct Setup {
        int format = -1;
        int width = 0;
        int height = 0;
        QSize size;
        int outputFormat = -1;
        int standard = 0;
        bool fullRange = false;
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    SwsContext* m_context = nullptr;
    std::optional<Setup> m_setup;
    std::vector<uint8_t> m_rows;
};

}  // namespace tessel
