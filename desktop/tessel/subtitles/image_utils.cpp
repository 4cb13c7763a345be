/*
 * Encodes one picture into file bytes held in memory, and flattens the placed pictures of a bitmap
 * subtitle onto a single canvas, reporting failure as an empty optional.
 */
#include "desktop/tessel/subtitles/image_utils.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <cmath>
#include <limits>

namespace tessel {

std::optional<QByteArray> imageData(const QImage& image, const char* type, double quality) {
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, type);
    // The 0..1 quality is clamped and becomes the writer's 0..100 scale: 0.85 gives 85, 1.7 gives
    // 100.
    writer.setQuality(static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    if (!writer.canWrite() || !writer.write(image)) return std::nullopt;
    return bytes;
}

std::optional<QImage> combineImages(const std::vector<std::pair<QRectF, QImage>>& images) {
    if (images.empty()) return std::nullopt;
    if (images.size() == 1) return images.front().second;
    // Both edges start at 0, so the canvas begins at (0, 0): a picture at x 100 and 50 wide gives
    // a width of 150.
    double right = 0;
    double bottom = 0;
    for (const auto& [rect, image] : images) {
        right = std::max(right, rect.x() + rect.width());
        bottom = std::max(bottom, rect.y() + rect.height());
    }
    // QImage turns a size it cannot allocate into a null image; the int conversion needs a bound.
    constexpr double kMaxSide = std::numeric_limits<int>::max();
    if (!(right >= 1 && bottom >= 1 && right <= kMaxSide && bottom <= kMaxSide)) return std::nullopt;
    QImage canvas(static_cast<int>(right), static_cast<int>(bottom), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return std::nullopt;
    // A new QImage holds uninitialised pixels, and the gaps between pictures must stay
    // transparent.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const auto& [rect, image] : images) painter.drawImage(rect, image);
    painter.end();
    return canvas;
}

}  // namespace tessel
