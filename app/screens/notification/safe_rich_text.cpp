/*
 * Shows one message text through a QTextDocument that the widget measures, paints and tests for
 * links itself. setText puts the name in, then either hands the text over as HTML or has linkified
 * escape it and wrap its addresses in links. Measuring and painting share the one document, whose
 * layout holds for a single width at a time, so they go through layOutAt first. Mouse events on a
 * link are handled here and end in anchorClicked; the others are ignored so that the parent widget
 * receives them.
 */
#include "app/screens/notification/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

#include "app/helpers/ui_helper.h"
#include "app/ui/refused_resource.h"

namespace app {
namespace {

// The kinds of address found in plain text, each with the link it opens.
QString plainTextLinkFor(const QString& found, const QRegularExpressionMatch& match) {
    // A named group that took no part in the match starts at -1. What is neither email nor web
    // must be the phone group, whose spaces and hyphens are dropped: "12 34-56 789" becomes
    // "tel:123456789".
    if (match.capturedStart(u"email"_qs) >= 0) return u"mailto:"_qs + found;
    if (match.capturedStart(u"web"_qs) >= 0)
        return found.startsWith(u"http"_qs, Qt::CaseInsensitive) ? found : u"https://"_qs + found;
    static const QRegularExpression separators(u"[\\s-]"_qs);
    QString number = found;
    number.remove(separators);
    return u"tel:"_qs + number;
}

// The alternatives are tried in this order at each position. A phone number needs at least 1 + 7 +
// 1 = 9 characters, separators included: "1234-5678" is found, "12345678" is not. The pattern is
// built once and shared.
const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(
        u"(?<email>[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,})"
        u"|(?<web>(?:https?://|www\\.|(?:t\\.me|wa\\.me|m\\.me)/)[^\\s<>\"]+)"
        u"|(?<phone>\\+?\\d[\\d -]{7,}\\d)"_qs,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Escaping has to come first, or the inserted line breaks would be escaped too and show up as
// text.
QString htmlLines(const QString& text) { return text.toHtmlEscaped().replace(u"\n"_qs, u"<br>"_qs); }

// Fetches nothing a message names: no pictures, style sheets or other resources, local or remote.
class NoResourceDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    // The base version, which can ask the parent object and read files, is not called.
    QVariant loadResource(int type, const QUrl&) override { return refusedResource(type); }
};

}  // namespace

SafeRichText::SafeRichText(const QString& text, const QString& userName, Style style, QWidget* parent)
    : QWidget(parent), m_document(new NoResourceDocument(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMouseTracking(true);
    // With no margin, points in the widget and in the document are the same, which anchorAt relies
    // on.
    m_document->setDocumentMargin(0);
    // The line height is given as a percentage: 1.4 becomes 140.
    const QString css =
        u"body, p { font-size: %1px; font-weight: %2; color: %3; line-height: %4%; margin: 0; }"
        u" a { color: blue; text-decoration: none; }"_qs.arg(
            QString::number(style.pixelSize), QString::number(style.weight), style.color.name(QColor::HexRgb),
            QString::number(std::lround(style.lineHeight * 100)));
    // A default style sheet affects only HTML set after it, so this must come before the setText
    // call below.
    m_document->setDefaultStyleSheet(css);
    QFont font = this->font();
    font.setPixelSize(style.pixelSize);
    m_document->setDefaultFont(font);

    // A text changed through document() (or a picture it names refused) measures anew.
    connect(m_document, &QTextDocument::contentsChanged, this, [this] { m_heights.clear(); });
    setText(text, userName);
    connect(this, &SafeRichText::anchorClicked, this, [this](const QUrl& link) {
        if (!link.isEmpty()) UIHelper::openLinks(this, link.toString());
    });
}

void SafeRichText::setText(const QString& text, const QString& userName) {
    const QString named = withName(text, userName);
    m_html = UIHelper::isHTML(named);
    // The paragraph tag lets the style sheet's rule for p apply to plain text as well.
    m_document->setHtml(m_html ? named : u"<p>"_qs + linkified(named) + u"</p>"_qs);
    m_heights.clear();
    // The new text may need another height, so the parent layout is told to ask again; update then
    // repaints even if the size stays the same.
    updateGeometry();
    update();
}

QString SafeRichText::withName(const QString& text, const QString& userName) {
    return QString(text).replace(u"{name}"_qs, userName);
}

// Copies the text piece by piece, with done marking how far it has been written. If a match starts
// at 4 and has 12 characters, the last a full stop, the link takes 11 and done becomes 15, so the
// full stop is written as ordinary text with the next piece. Without a match the last line escapes
// the whole text.
QString SafeRichText::linkified(const QString& plainText) {
    QString html;
    qsizetype done = 0;
    auto it = addressPattern().globalMatch(plainText);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured(0);
        // Punctuation after an address ends the sentence, not the address.
        if (match.capturedStart(u"web"_qs) >= 0)
            while (!found.isEmpty() && QStringLiteral(".,;:!?)'").contains(found.back())) found.chop(1);
        html += htmlLines(plainText.mid(done, match.capturedStart() - done));
        // Both values go into one arg call: with two calls, a "%2" inside an address would be
        // taken for the second placeholder.
        html += u"<a href=\"%1\">%2</a>"_qs.arg(plainTextLinkFor(found, match).toHtmlEscaped(),
                                                found.toHtmlEscaped());
        done = match.capturedStart() + found.size();
    }
    return html + htmlLines(plainText.mid(done));
}

QString SafeRichText::toPlainText() const { return m_document->toPlainText(); }

QString SafeRichText::anchorAt(const QPoint& point) const {
    return m_document->documentLayout()->anchorAt(QPointF(point));
}

void SafeRichText::layOutAt(int width) const {
    if (m_document->textWidth() != width) m_document->setTextWidth(width);
}

// Measuring lays the shared document out at the asked width, which need not be the widget's own.
// The height is rounded up, 33.2 to 34, so that the last line is not cut.
int SafeRichText::heightForWidth(int width) const {
    if (const auto known = m_heights.constFind(width); known != m_heights.constEnd()) return *known;
    layOutAt(width);
    const int height = static_cast<int>(std::ceil(m_document->size().height()));
    m_heights.insert(width, height);
    return height;
}

QSize SafeRichText::sizeHint() const {
    // Before the widget has a width, 300 stands in so that a height can be given.
    const int width = this->width() > 0 ? this->width() : 300;
    return {width, heightForWidth(width)};
}

void SafeRichText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutAt(width());
}

void SafeRichText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A heightForWidth call since the last resize may have left the document laid out at another
    // width.
    layOutAt(width());
    m_document->drawContents(&painter, QRectF(rect()));
}

// Remembers the link under the press for the release to compare with. An ignored press goes on to
// the parent widget.
void SafeRichText::mousePressEvent(QMouseEvent* event) {
    m_pressedAnchor = anchorAt(event->position().toPoint());
    if (m_pressedAnchor.isEmpty()) event->ignore();
}

void SafeRichText::mouseReleaseEvent(QMouseEvent* event) {
    const QString anchor = anchorAt(event->position().toPoint());
    if (m_pressedAnchor.isEmpty()) {
        event->ignore();
        return;
    }
    // The link opens only if the release is on the one pressed. Dragging off it emits nothing, and
    // the event stays accepted, so the card below does not open either.
    if (anchor == m_pressedAnchor) Q_EMIT anchorClicked(QUrl(anchor));
    m_pressedAnchor.clear();
}

void SafeRichText::mouseMoveEvent(QMouseEvent* event) {
    setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    event->ignore();
}

}  // namespace app
