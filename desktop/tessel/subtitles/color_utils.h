#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace tessel {

// ASS colour notation "&HAABBGGRR&" ("&H" and "&" optional, fewer digits allowed, alpha 00 is
// opaque); none when no hexadecimal number stands there.
std::optional<QColor> assColor(const QString& text);
// Red in bits 16..23, green 8..15, blue 0..7, with the given alpha (0..1).
QColor colorFromRgb(quint32 rgb, double alpha = 1);
// The ASS byte order as a number: red in the lowest byte, inverted alpha in the highest.
QColor colorFromAbgr(quint32 abgr);
// An image of `size` filled with `color`.
QImage createImage(const QColor& color, const QSize& size);

}  // namespace tessel
