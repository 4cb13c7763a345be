#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace controls_test {

// A one-colour picture, told apart from another by its cache key.
inline QIcon swatch(const QColor& color) {
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}  // namespace controls_test
