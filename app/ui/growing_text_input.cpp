/*
 * Keeps a plain text edit as tall as its wrapped lines, up to a limit. A change of text or a
 * resize runs fitHeight, which counts the lines as laid out and fixes the height. Return without
 * Shift is taken before the editor sees it, so it adds no line and becomes the submitted signal.
 */
#include "app/ui/growing_text_input.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

namespace app {

GrowingTextInput::GrowingTextInput(int maxHeight, QWidget* parent)
    : QPlainTextEdit(parent), m_maxHeight(maxHeight) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &GrowingTextInput::fitHeight);
    fitHeight();
}

void GrowingTextInput::setText(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void GrowingTextInput::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GrowingTextInput::resizeEvent(QResizeEvent* event) {
    // The base class goes first: it lays the text out for the new width, and fitHeight counts
    // those lines.
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void GrowingTextInput::fitHeight() {
    // The lines as laid out at this width (a long line wraps onto several).
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const QMargins margins = contentsMargins();
    const int frame = 2 * frameWidth() + margins.top() + margins.bottom() +
                      static_cast<int>(2 * document()->documentMargin());
    // With 3 lines of 18 and a frame of 10 this wants 64; under a limit of 50 the field stays at
    // 50 and scrolls.
    const int wanted = std::max(1, lines) * fontMetrics().lineSpacing() + frame;
    const int height = std::min(wanted, m_maxHeight);
    // setFixedHeight can lead to a resizeEvent and so back here; skipping an unchanged height ends
    // that loop. The minimumHeight test still fixes a height that matches only by chance.
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

}  // namespace app
