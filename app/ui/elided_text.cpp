#include "app/ui/elided_text.h"

#include <QEvent>
#include <QResizeEvent>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace app {

ElidedText::ElidedText(QString text, int maxLines, QWidget* parent)
    : QLabel(parent), m_full(std::move(text)), m_maxLines(std::max(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    // The breaks are ours: the label only draws the lines it is given.
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(m_full);
    setText(m_full);
}

ElidedText::Lines ElidedText::linesFor(int width) const {
    const int available = width - contentsMargins().left() - contentsMargins().right();
    if (available <= 0 || m_full.isEmpty()) return {m_full, 1, false};
    // Line breaks in the text itself stay breaks.
    QString flat = m_full;
    flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        const QString own = flat.mid(line.textStart(), line.textLength()).trimmed();
        const bool more = line.textStart() + line.textLength() < flat.size();
        if (lines.size() == m_maxLines - 1 && more) {
            // The last line takes the rest of the text, cut to the width with an ellipsis.
            QString rest = flat.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, available);
            // The rest fits only because the line ended at a break of the text: still say it goes on.
            if (shown == rest) shown = own + QChar(0x2026);
            lines.append(shown);
            cut = true;
            break;
        }
        lines.append(own);
    }
    layout.endLayout();
    return {lines.join(QLatin1Char('\n')), static_cast<int>(std::max<qsizetype>(1, lines.size())), cut};
}

void ElidedText::relayout() {
    const Lines shown = linesFor(width());
    m_elided = shown.cut;
    if (shown.text != text()) setText(shown.text);
}

int ElidedText::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return linesFor(width).count * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ElidedText::sizeHint() const {
    const int w = width() > 0 ? width() : QLabel::sizeHint().width();
    return {w, heightForWidth(w)};
}

QSize ElidedText::minimumSizeHint() const {
    // Any width will do: the text is cut to it.
    return {fontMetrics().averageCharWidth() * 3, fontMetrics().lineSpacing()};
}

void ElidedText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) relayout();
}

void ElidedText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A style sheet may make the text bold or larger after it was laid out.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        relayout();
        updateGeometry();
    }
}

}  // namespace app
