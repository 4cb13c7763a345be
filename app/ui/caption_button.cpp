#include "app/ui/caption_button.h"

#include <QKeySequence>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace app {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // An "&" in a caption is part of the text (the label shows it), not a keyboard mnemonic.
    setShortcut(QKeySequence());
    setAccessibleName(caption);
    m_caption = new QLabel(caption, this);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();  // the caption label draws it
    painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace app
