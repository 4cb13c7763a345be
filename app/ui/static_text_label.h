#pragma once

#include <QFont>
#include <QLabel>
#include <QStaticText>

class QPainter;

namespace app {

// Draws `layout`, one line laid out for `font` (laid out again when its text or font differ from
// `text` and `font`), within `box` at `align` (as a label aligns its text), clipped to the box.
void drawStaticLine(QPainter& painter, const QRect& box, Qt::Alignment align, const QString& text,
                    const QFont& font, QStaticText& layout, QFont& layoutFont);

// A label whose one line of plain text is laid out once and drawn from that layout at every
// paint (a plain label shapes its text again each time, and a scrolling list paints its rows'
// labels at every frame). Rich or wrapped text, pictures and labels under a style sheet paint as
// any label does.
class StaticTextLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText m_layout;
    QFont m_layoutFont;
};

}  // namespace app
