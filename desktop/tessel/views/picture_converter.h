#pragma once

#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

struct SwsContext;

namespace tessel {

class PixelBufferProtocol;

// Turns a YUV picture into RGBA rows on the CPU with libswscale, scaled to the size it is drawn at
// and with the colour standard and range it carries, as the shaders would draw it; the bottom row
// comes first, as GL keeps a texture. The scaling context and the rows are kept while the
// picture's format, size and colours and the size asked for stay the same.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Whether `picture` converts: two or three planes of a format libswscale reads.
    static bool converts(const PixelBufferProtocol& picture);
    // The rows of `picture` scaled to `size` (width * 4 bytes each, `size.height()` of them), null
    // when it does not convert.
    const uint8_t* convert(const PixelBufferProtocol& picture, QSize size);

private:
    struct Setup {
        int format = -1;
        int width = 0;
        int height = 0;
        QSize size;
        int standard = 0;
        bool fullRange = false;
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    SwsContext* m_context = nullptr;
    std::optional<Setup> m_setup;
    std::vector<uint8_t> m_rows;
};

}  // namespace tessel
