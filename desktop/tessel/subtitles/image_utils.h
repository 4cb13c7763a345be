#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <optional>
#include <utility>
#include <vector>

namespace tessel {

// Image file types by the writer's format name.
inline constexpr const char* kImageTypePng = "png";
inline constexpr const char* kImageTypeJpeg2000 = "jp2";

// The image as a one-image file of `type` in memory, written with `quality` (0..1; PNG ignores it);
// none when no writer exists for the type or writing fails.
std::optional<QByteArray> imageData(const QImage& image, const char* type, double quality);

// Draws the pictures of one bitmap subtitle into one canvas that reaches the furthest right and
// bottom edges; later pictures cover earlier ones. One picture comes back unchanged. None for an
// empty list or a canvas that cannot be made.
std::optional<QImage> combineImages(const std::vector<std::pair<QRectF, QImage>>& images);

}  // namespace tessel
