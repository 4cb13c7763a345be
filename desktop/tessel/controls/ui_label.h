#pragma once

#include "desktop/tessel/subtitles/attributed_text.h"

#include <QColor>
#include <QLabel>
#include <optional>

namespace tessel {

// A plain label: left-aligned white text without frame or background, painted with its effective
// opacity. Styled text (`attributedText`) is painted with stroke, shadow and rotation, which a
// QLabel cannot draw.
class UILabel : public QLabel {
    Q_OBJECT
public:
    explicit UILabel(QWidget* parent = nullptr);

    // Plain text; it replaces styled text.
    void setText(const QString& text);
    AttributedText attributedText() const { return m_attributed; }
    // None leaves an empty label.
    void setAttributedText(const std::optional<AttributedText>& text);
    Qt::Alignment textAlignment() const { return alignment(); }
    void setTextAlignment(Qt::Alignment alignment);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    // 1 for single-line mode, else 0; any value but 1 turns single-line mode off (and wrapping on).
    int numberOfLines() const { return m_usesSingleLineMode ? 1 : 0; }
    void setNumberOfLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttributedText m_attributed;
    QColor m_textColor = Qt::white;
    bool m_usesSingleLineMode = false;
};

}  // namespace tessel
