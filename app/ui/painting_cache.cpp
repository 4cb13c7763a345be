/*
 * Looks a drawing up in Qt's global pixmap cache and paints it only on a miss, so `paint` must
 * depend on nothing that the key, size and ratio leave out.
 */
#include "app/ui/painting_cache.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace app {

QPixmap cachedPainting(const QString& key, QSize size, qreal ratio,
                       const std::function<void(QPainter&)>& paint) {
    if (size.isEmpty()) return {};
    const QString cacheKey =
        QStringLiteral("painting:%1@%2x%3x%4").arg(key).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap)) return pixmap;
    // A size of 100 by 40 at ratio 1.5 gives 150 by 60 pixels, while `paint` still draws in 100 by
    // 40 coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the image is moved into the pixmap.
        QPainter painter(&image);
        paint(painter);
    }
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

}  // namespace app
