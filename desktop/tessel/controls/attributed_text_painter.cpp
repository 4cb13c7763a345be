/*
 * Lays out styled text once, in the constructor, and paints it from the stored glyph paths. Runs
 * are split at line breaks into pieces placed along a baseline, while each line gathers its width
 * and its largest ascent and descent. Painting turns these into one origin per line, draws the
 * shadows, then strokes and fills the glyphs. The blur works on an image's raw pixels, everything
 * else in the painter's logical units.
 */
#include "desktop/tessel/controls/attributed_text_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tessel {

namespace {

// Three box-blur passes over the alpha channel approximate a Gaussian of about `radius`; the
// picture comes out as premultiplied white, to be recoloured.
void blurAlpha(QImage& image, double radius) {
    // Each box spans 2 * r + 1 pixels: a radius of 6 gives r = 3 and a box of 7. At least 1, so
    // that a small radius still softens the edge.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2)));
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto pixel = [&](int i) -> QRgb& {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
            };
            // The means are written back into the same pixels, so the old values are copied first;
            // otherwise later sums would read blurred ones.
            for (int i = 0; i < inner; ++i) line[i] = qAlpha(pixel(i));
            int sum = 0;
            // Positions beyond either end repeat the edge pixel, so the box always has the same
            // number of samples.
            for (int i = -r; i <= r; ++i) sum += line[std::clamp(i, 0, inner - 1)];
            for (int i = 0; i < inner; ++i) {
                const int a = sum / (2 * r + 1);
                pixel(i) = qRgba(a, a, a, a);
                // Slides the box by one pixel, which keeps the cost per pixel the same for any
                // radius.
                sum += line[std::clamp(i + r + 1, 0, inner - 1)] - line[std::clamp(i - r, 0, inner - 1)];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

}  // namespace

AttributedTextPainter::AttributedTextPainter(const AttributedText& text, QFont defaultFont,
                                             QColor defaultColor)
    : m_defaultFont(std::move(defaultFont)), m_defaultColor(defaultColor) {
    // Pieces go to the last line, so one must exist before the first run. Empty text therefore
    // still has one line.
    m_lines.emplace_back();
    auto addPiece = [this](const QString& part, const TextAttributes& attributes) {
        Line& line = m_lines.back();
        const QFont font = fontOf(attributes);
        const QFontMetricsF metrics(font);
        // Measured before the empty check, so a blank line gets the height of its run's font:
        // "a\n\nb" makes three lines of full height.
        line.ascent = std::max(line.ascent, metrics.ascent());
        line.descent = std::max(line.descent, metrics.descent());
        if (part.isEmpty()) return;
        Piece piece;
        piece.attributes = attributes;
        piece.path.addText(line.width, 0, font, part);
        const double angle = attributes.font ? attributes.font->angle : 0;
        if (angle != 0) {
            // The run turns about its start on the baseline, counter-clockwise for a positive angle.
            QTransform turn;
            // Qt applies the last call first: the run's start moves to the origin, turns there and
            // moves back. The angle is negated because y grows downwards.
            turn.translate(line.width, 0).rotate(-angle).translate(-line.width, 0);
            piece.path = turn.map(piece.path);
        }
        // The advance is that of the unturned text, so an angle does not change the line's width.
        line.width += metrics.horizontalAdvance(part);
        line.pieces.push_back(std::move(piece));
    };
    for (const AttributedText::Run& run : text.runs()) {
        const QStringList parts = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) m_lines.emplace_back();
            addPiece(parts[i], run.attributes);
        }
    }
    double width = 0;
    double height = 0;
    for (Line& line : m_lines) {
        // No run has reached this line, as with empty text; the default font gives it a height.
        if (line.ascent == 0 && line.descent == 0) {
            const QFontMetricsF metrics(m_defaultFont);
            line.ascent = metrics.ascent();
            line.descent = metrics.descent();
        }
        width = std::max(width, line.width);
        height += line.ascent + line.descent;
    }
    m_size = QSizeF(std::ceil(width), std::ceil(height));
}

QFont AttributedTextPainter::fontOf(const TextAttributes& attributes) const {
    QFont font = m_defaultFont;
    if (attributes.font) {
        if (!attributes.font->isSystemFont()) font.setFamily(attributes.font->family);
        if (attributes.font->pixelSize > 0)
            font.setPixelSize(static_cast<int>(std::lround(attributes.font->pixelSize)));
    }
    // Clamped to the range from thin to black, so 950 becomes 900.
    if (attributes.fontWeight)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(*attributes.fontWeight, 100, 900)));
    if (attributes.italic) font.setItalic(*attributes.italic);
    if (attributes.underlineStyle) font.setUnderline(*attributes.underlineStyle != 0);
    if (attributes.strikethroughStyle) font.setStrikeOut(*attributes.strikethroughStyle != 0);
    return font;
}

void AttributedTextPainter::paint(QPainter& painter, const QRectF& bounds, Qt::Alignment alignment) const {
    double y = bounds.top();
    // Without a vertical flag the text starts at the top. Text taller than the bounds gets a
    // negative offset here and sticks out equally at both ends.
    if (alignment & Qt::AlignVCenter)
        y += (bounds.height() - m_size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += bounds.height() - m_size.height();
    std::vector<std::pair<QPointF, const Line*>> placed;
    for (const Line& line : m_lines) {
        double x = bounds.left();
        if (alignment & Qt::AlignHCenter)
            x += (bounds.width() - line.width) / 2;
        else if (alignment & Qt::AlignRight)
            x += bounds.width() - line.width;
        // y is now the baseline. With ascent 12 and descent 4 on both lines, the baselines lie 12
        // and 28 below the top of the text.
        y += line.ascent;
        placed.emplace_back(QPointF(x, y), &line);
        y += line.descent;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // All shadows come before any glyphs, so the shadow of one run cannot darken a neighbouring
    // run or line.
    paintShadows(painter, placed);
    for (const auto& [origin, line] : placed) {
        for (const Piece& piece : line->pieces) {
            const TextAttributes& a = piece.attributes;
            const QPainterPath path = piece.path.translated(origin);
            const QColor fill = a.foregroundColor.value_or(m_defaultColor);
            const double strokeWidth = a.strokeWidth.value_or(0);
            // A positive stroke width outlines the glyphs only; a negative one outlines and fills. The
            // fill goes over the outline, so the outline lies outside the glyphs and keeps them legible.
            if (strokeWidth != 0) {
                const QFont font = fontOf(a);
                // A font sized in points reports a pixel size of -1, so its point size is used. At
                // size 20, a stroke width of -3 gives a pen 0.6 wide.
                const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
                // Stroke widths are a percentage of the font size.
                QPen pen(a.strokeColor.value_or(fill), std::abs(strokeWidth) * size / 100.0);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.strokePath(path, pen);
            }
            if (strokeWidth <= 0) painter.fillPath(path, fill);
        }
    }
    painter.restore();
}

void AttributedTextPainter::paintShadows(QPainter& painter,
                                         const std::vector<std::pair<QPointF, const Line*>>& lines) const {
    for (const auto& [origin, line] : lines) {
        for (const Piece& piece : line->pieces) {
            const std::optional<TextShadow>& shadow = piece.attributes.shadow;
            if (!shadow || !shadow->color) continue;
            // Offsets are in screen terms: a positive y falls below the text.
            const QPainterPath path = piece.path.translated(origin + shadow->offset);
            if (shadow->blurRadius <= 0) {
                painter.fillPath(path, *shadow->color);
                continue;
            }
            // Room for the blur to spread: at radius 6 and ratio 1, three passes of 3 pixels reach
            // 9, within the margin of 12.
            const double margin = std::ceil(shadow->blurRadius * 2);
            const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
            // The image has the device's resolution, so the shadow stays smooth on scaled screens:
            // an area of 50 by 20 at ratio 2 takes 100 by 40 pixels.
            const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
            QImage image((area.size() * ratio).toSize().expandedTo(QSize(1, 1)),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                // This painter must end before blurAlpha writes to the pixels directly, hence the
                // inner scope.
                QPainter shadowPainter(&image);
                shadowPainter.setRenderHint(QPainter::Antialiasing);
                shadowPainter.fillPath(path.translated(-area.topLeft()), Qt::white);
            }
            // Scaled by the ratio because the blur counts device pixels.
            blurAlpha(image, shadow->blurRadius * ratio);
            {
                QPainter tint(&image);
                // SourceIn keeps the blurred alpha and replaces the white: where the alpha is
                // half, an opaque shadow colour comes out half transparent.
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(QRectF(QPointF(0, 0), area.size()), *shadow->color);
            }
            painter.drawImage(area.topLeft(), image);
        }
    }
}

}  // namespace tessel
