/*
 * Answers an image request with a transparent pixel and other resource types with an empty string.
 */
#include "app/ui/refused_resource.h"

#include <QImage>
#include <QString>
#include <QTextDocument>

namespace app {

QVariant refusedResource(int type) {
    if (type != QTextDocument::ImageResource) return QString();
    QImage blank(1, 1, QImage::Format_ARGB32);
    // A QImage created by size starts with uninitialised pixels.
    blank.fill(Qt::transparent);
    return blank;
}

}  // namespace app
