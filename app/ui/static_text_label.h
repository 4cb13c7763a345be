#pragma once

#include <QFont>
#include <QLabel>
#include <QStaticText>

namespace app {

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
