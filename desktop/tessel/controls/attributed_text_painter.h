#pragma once

#include "desktop/tessel/subtitles/attributed_text.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <Qt>
#include <vector>

class QPainter;

namespace tessel {

// Paints styled text, which Qt's labels cannot: glyph outlines through `QPainterPath` so runs can be
// stroked, a shadow pass under them, and each run's font angle as a rotation. Lines break at "\n"
// only. Runs without a font or colour use the painter's defaults given here.
class AttributedTextPainter {
public:
    AttributedTextPainter(const AttributedText& text, QFont defaultFont, QColor defaultColor);

    // The size the text takes.
    QSizeF size() const { return m_size; }
    // Paints the text inside `bounds`, aligned by `alignment` (horizontal and vertical flags).
    void paint(QPainter& painter, const QRectF& bounds, Qt::Alignment alignment) const;

private:
    struct Piece {
        QPainterPath path;  // glyphs at the line's origin
        TextAttributes attributes;
    };
    struct Line {
        std::vector<Piece> pieces;
        double width = 0;
        double ascent = 0;
        double descent = 0;
    };

    QFont fontOf(const TextAttributes& attributes) const;
    void paintShadows(QPainter& painter, const std::vector<std::pair<QPointF, const Line*>>& lines) const;

    std::vector<Line> m_lines;
    QSizeF m_size;
    QFont m_defaultFont;
    QColor m_defaultColor;
};

}  // namespace tessel
