#pragma once

#include <QColor>
#include <QUrl>
#include <QHash>
#include <QWidget>

class QTextDocument;

namespace app {

// One text of a push message, drawn safely: "{name}" becomes the user's name; a text with a tag
// is Qt rich text (no scripts, no pictures or other resources loaded), any other text is plain
// with its e-mail, web and messenger addresses and phone numbers made links. A tapped link goes
// through the app's link opener, which opens only web, mail and telephone links. A press beside
// a link goes on to the widget below (the message's card). A plain widget over its document, as
// a list makes many of them.
class SafeRichText : public QWidget {
    Q_OBJECT

public:
    struct Style {
        int pixelSize = 15;
        int weight = 500;  // CSS weight
        QColor color = Qt::black;
        double lineHeight = 1.0;
    };

    SafeRichText(const QString& text, const QString& userName, Style style, QWidget* parent = nullptr);

    // The text as given with "{name}" replaced.
    static QString withName(const QString& text, const QString& userName);
    // Plain text as HTML, its addresses and numbers as links.
    static QString linkified(const QString& plainText);

    // Shows another text in the same style (a card that moves on to another message).
    void setText(const QString& text, const QString& userName);

    bool rendersHtml() const { return m_html; }
    QTextDocument* document() const { return m_document; }
    QString toPlainText() const;
    // The link at `point`, empty beside any link.
    QString anchorAt(const QPoint& point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

Q_SIGNALS:
    void anchorClicked(const QUrl& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Lays the document out at `width` unless it is laid out at it already: a document relays out
    // whole whenever its width is set, even to the same value.
    void layOutAt(int width) const;

    QTextDocument* m_document;
    bool m_html = false;
    QString m_pressedAnchor;
    // Heights per width asked for, until the text changes: a layout asks again and again.
    mutable QHash<int, int> m_heights;
};

}  // namespace app
