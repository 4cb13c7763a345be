#pragma once

#include <QLabel>
#include <QString>

namespace app {

// Plain text wrapped at word boundaries over at most `maxLines` lines; what does not fit ends
// the last line with an ellipsis. It lays out again for every width it is given, so a card that
// grows shows more of the text and one that shrinks cuts it with the ellipsis again.
class ElidedText : public QLabel {
    Q_OBJECT

public:
    ElidedText(QString text, int maxLines, QWidget* parent = nullptr);

    const QString& fullText() const { return m_full; }
    int maxLines() const { return m_maxLines; }
    // Whether the text shown at the present width is cut.
    bool isElided() const { return m_elided; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines {
        QString text;  // joined by line breaks
        int count;
        bool cut;
    };
    Lines linesFor(int width) const;
    void relayout();

    QString m_full;
    int m_maxLines;
    bool m_elided = false;
};

}  // namespace app
