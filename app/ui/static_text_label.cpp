/*
 * Draws one line of plain text from a kept QStaticText, so that repaints need no new shaping.
 * StaticTextLabel decides at each paint whether its content is simple enough; if not, QLabel
 * paints it. The caller owns the layout and the font it was made for, and both must be kept
 * together between calls.
 */
#include "app/ui/static_text_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace app {

void drawStaticLine(QPainter& painter, const QRect& box, Qt::Alignment align, const QString& text,
                    const QFont& font, QStaticText& layout, QFont& layoutFont) {
    // QStaticText does not remember its font, so the font is compared separately; without that a
    // font change would draw with stale metrics.
    if (layout.text() != text || layoutFont != font) {
        layout.setText(text);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), font);
        layoutFont = font;
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    const QSizeF size = layout.size();
    // The right and bottom of a QRect are one less than left + width and top + height, hence the +
    // 1 below: a box 100 wide from 0 with text 30 wide gives x = 99 + 1 - 30 = 70.
    qreal x = box.left();
    if (align & Qt::AlignHCenter)
        x += (box.width() - size.width()) / 2;
    else if (align & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    qreal y = box.top();
    if (align & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();
    else if (!(align & Qt::AlignTop))
        y += (box.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), layout);
    painter.restore();
}

void StaticTextLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    const bool rich =
        textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    // An unset indent is -1 in QLabel, so the test for > 0 lets ordinary labels through to the
    // fast path.
    if (wordWrap() || rich || shown.contains(u'\n') || !pixmap().isNull() || !styleSheet().isEmpty() ||
        indent() > 0 || margin() > 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, foregroundRole()));
    // visualAlignment swaps left and right for right-to-left layouts, which drawStaticLine does
    // not do itself.
    drawStaticLine(painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), shown,
                   font(), m_layout, m_layoutFont);
}

}  // namespace app
