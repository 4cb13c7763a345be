#include "app/screens/notification/safe_rich_text.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <cmath>

#include "app/helpers/ui_helper.h"

namespace app {
namespace {

// The kinds of address found in plain text, each with the link it opens.
QString linkFor(const QString& found, const QRegularExpressionMatch& match) {
    if (match.capturedStart(u"email"_qs) >= 0) return u"mailto:"_qs + found;
    if (match.capturedStart(u"web"_qs) >= 0)
        return found.startsWith(u"http"_qs, Qt::CaseInsensitive) ? found : u"https://"_qs + found;
    QString number = found;
    number.remove(QRegularExpression(u"[\\s-]"_qs));
    return u"tel:"_qs + number;
}

const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(
        u"(?<email>[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,})"
        u"|(?<web>(?:https?://|www\\.|(?:t\\.me|wa\\.me|m\\.me)/)[^\\s<>\"]+)"
        u"|(?<phone>\\+?\\d[\\d -]{7,}\\d)"_qs,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString htmlLines(const QString& text) { return text.toHtmlEscaped().replace(u"\n"_qs, u"<br>"_qs); }

}  // namespace

SafeRichText::SafeRichText(const QString& text, const QString& userName, Style style, QWidget* parent)
    : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QTextBrowser { background: transparent; }"_qs);
    document()->setDocumentMargin(0);
    const QString css =
        u"body, p { font-size: %1px; font-weight: %2; color: %3; line-height: %4%; margin: 0; }"
        u" a { color: blue; text-decoration: none; }"_qs.arg(
            QString::number(style.pixelSize), QString::number(style.weight), style.color.name(QColor::HexRgb),
            QString::number(std::lround(style.lineHeight * 100)));
    document()->setDefaultStyleSheet(css);
    QFont font = this->font();
    font.setPixelSize(style.pixelSize);
    document()->setDefaultFont(font);

    const QString named = withName(text, userName);
    m_html = UIHelper::isHTML(named);
    setHtml(m_html ? named : u"<p>"_qs + linkified(named) + u"</p>"_qs);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (!link.isEmpty()) UIHelper::openLinks(this, link.toString());
    });
}

QString SafeRichText::withName(const QString& text, const QString& userName) {
    return QString(text).replace(u"{name}"_qs, userName);
}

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
        html += u"<a href=\"%1\">%2</a>"_qs.arg(linkFor(found, match).toHtmlEscaped(), found.toHtmlEscaped());
        done = match.capturedStart() + found.size();
    }
    return html + htmlLines(plainText.mid(done));
}

// Nothing is fetched for a message: no pictures, style sheets or other resources, local or remote.
QVariant SafeRichText::loadResource(int, const QUrl&) { return {}; }

QSize SafeRichText::sizeHint() const {
    QTextDocument* doc = document();
    const int width = this->width() > 0 ? this->width() : 300;
    if (doc->textWidth() != width) doc->setTextWidth(width);
    return {static_cast<int>(std::ceil(doc->idealWidth())),
            static_cast<int>(std::ceil(doc->size().height()))};
}

void SafeRichText::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void SafeRichText::fitHeight() {
    document()->setTextWidth(viewport()->width());
    const int height = static_cast<int>(std::ceil(document()->size().height()));
    if (this->height() != height) setFixedHeight(height);
}

void SafeRichText::mousePressEvent(QMouseEvent* event) {
    if (anchorAt(event->position().toPoint()).isEmpty()) {
        event->ignore();
        return;
    }
    QTextBrowser::mousePressEvent(event);
}

void SafeRichText::mouseReleaseEvent(QMouseEvent* event) {
    if (anchorAt(event->position().toPoint()).isEmpty()) {
        event->ignore();
        return;
    }
    QTextBrowser::mouseReleaseEvent(event);
}

}  // namespace app
