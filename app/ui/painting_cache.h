#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

namespace app {

// What `paint` draws into a transparent box of `size` (in device-independent pixels) at the
// device pixel ratio `ratio`, drawn once per key, size and ratio and then taken from the pixmap
// cache: the shapes a list paints on every row at every frame of a scroll (rounded cards, marks)
// are drawn once.
QPixmap cachedPainting(const QString& key, QSize size, qreal ratio,
                       const std::function<void(QPainter&)>& paint);

}  // namespace app
