/*
 * A label that paints itself in one of two ways. While m_attributed holds text,
 * AttributedTextPainter gives both the size and the drawing; otherwise QLabel's size hints and a
 * plain drawText are used. Both text setters also fill QLabel's own text, so text() matches what
 * is shown.
 */
#include "desktop/tessel/controls/ui_label.h"

#include "desktop/tessel/controls/attributed_text_painter.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QPainter>

namespace tessel {

UILabel::UILabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // Keeps QLabel from measuring markup as rich text, since paintEvent draws the characters as
    // they are.
    setTextFormat(Qt::PlainText);
}

void UILabel::setText(const QString& text) {
    // Styled text left here would still be the one painted.
    m_attributed = AttributedText();
    QLabel::setText(text);
}

void UILabel::setAttributedText(const std::optional<AttributedText>& text) {
    m_attributed = text.value_or(AttributedText());
    // The base class setter is called by name because this class's setText would clear the styled
    // text just stored. QLabel skips an unchanged string, so a change of style alone needs the two
    // updates below.
    QLabel::setText(m_attributed.string());
    updateGeometry();
    update();
}

void UILabel::setTextAlignment(Qt::Alignment alignment) {
    setAlignment(alignment);
    update();
}

void UILabel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

void UILabel::setNumberOfLines(int lines) {
    m_usesSingleLineMode = lines == 1;
    setWordWrap(!m_usesSingleLineMode);
}

QSize UILabel::sizeHint() const {
    if (m_attributed.isEmpty()) return QLabel::sizeHint();
    return AttributedTextPainter(m_attributed, font(), m_textColor).size().toSize();
}

QSize UILabel::minimumSizeHint() const {
    return m_attributed.isEmpty() ? QLabel::minimumSizeHint() : sizeHint();
}

void UILabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    paintBackground(painter, this);
    const QRect area = contentsRect();
    if (!m_attributed.isEmpty()) {
        AttributedTextPainter(m_attributed, font(), m_textColor).paint(painter, area, alignment());
        return;
    }
    painter.setPen(m_textColor);
    painter.drawText(area, static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
}

}  // namespace tessel
