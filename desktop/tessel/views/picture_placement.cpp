/*
 * Works out the size a picture is shown at from its pixels and aspect ratio, scales that to the
 * drawable as the placement asks, and centres the result.
 */
#include "desktop/tessel/views/picture_placement.h"

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <optional>

namespace tessel {

QRect placedPictureRect(const PixelBufferProtocol* picture, TSOptions* options, ContentMode placement,
                        QSize drawable) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return QRect(QPoint(), drawable);
    const QSizeF sar = picture->aspectRatio();
    // The width stays and the height takes up the pixel shape: 720 x 576 with a ratio of 16:15 is
    // shown as 720 x 540.
    QSizeF shown(picture->width(), picture->height() * sar.height() / sar.width());
    // A display ratio from the options replaces the picture's own: 16:9 at a width of 1920 gives a
    // height of 1080.
    if (options)
        if (const std::optional<QSizeF> dar = options->customizeDar(sar, picture->size()))
            shown = QSizeF(picture->width(), picture->width() * dar->height() / dar->width());
    QSizeF placed = QSizeF(drawable);
    switch (placement) {
        case ContentMode::scaleAspectFit:
            placed = shown.scaled(drawable, Qt::KeepAspectRatio);
            break;
        case ContentMode::scaleAspectFill:
            placed = shown.scaled(drawable, Qt::KeepAspectRatioByExpanding);
            break;
        case ContentMode::center:
            placed = shown;
            break;
        default:
            break;
    }
    const QSize rounded = placed.toSize();
    // A picture larger than the drawable gets a negative origin: 1000 wide in 800 starts at -100,
    // so both sides are cut evenly.
    return QRect(QPoint((drawable.width() - rounded.width()) / 2, (drawable.height() - rounded.height()) / 2),
                 rounded);
}

}  // namespace tessel
