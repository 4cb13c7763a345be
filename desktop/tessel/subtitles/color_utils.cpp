/*
 * Converts colour numbers and ASS colour texts to QColor, and fills images with a colour.
 */
#include "desktop/tessel/subtitles/color_utils.h"

#include "desktop/tessel/subtitles/text_scanner.h"

namespace tessel {

std::optional<QColor> assColor(const QString& text) {
    QStringView rest(text);
    if (rest.startsWith(u"&H")) rest = rest.mid(2);
    if (rest.endsWith(u'&')) rest.chop(1);
    TextScanner scanner(rest.toString());
    const auto value = scanner.scanHexInt();
    if (!value) return std::nullopt;
    return colorFromAbgr(*value);
}

QColor colorFromRgb(quint32 rgb, double alpha) {
    return QColor::fromRgbF(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f,
                            (rgb & 0xff) / 255.0f, static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
}

QColor colorFromAbgr(quint32 abgr) {
    // 0x00FF8040 gives red 64, green 128, blue 255 and alpha 255 - 0 = 255, so opaque; missing
    // high digits count as 0.
    return QColor(abgr & 0xff, (abgr >> 8) & 0xff, (abgr >> 16) & 0xff, 255 - ((abgr >> 24) & 0xff));
}

QImage createImage(const QColor& color, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A size that cannot be allocated gives a null image, which is returned unfilled.
    if (!image.isNull()) image.fill(color);
    return image;
}

}  // namespace tessel
