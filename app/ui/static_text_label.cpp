#include "app/ui/static_text_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace app {

void StaticTextLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    const bool rich =
        textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    if (wordWrap() || rich || shown.contains(u'\n') || !pixmap().isNull() || !styleSheet().isEmpty() ||
        indent() > 0 || margin() > 0) {
        QLabel::paintEvent(event);
        return;
    }
    if (m_layout.text() != shown || m_layoutFont != font()) {
        m_layout.setText(shown);
        m_layout.setTextFormat(Qt::PlainText);
        m_layout.prepare(QTransform(), font());
        m_layoutFont = font();
    }
    QPainter painter(this);
    const QRect box = contentsRect();
    painter.setClipRect(box);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? palette().currentColorGroup() : QPalette::Disabled, foregroundRole()));
    const QSizeF size = m_layout.size();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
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
    painter.drawStaticText(QPointF(x, y), m_layout);
}

}  // namespace app
