/*
 * Finds the links in a message and lays the message out as rich text. The text starts as one plain
 * element, and each recogniser splits only what is still plain, so a link found early cannot be
 * claimed again later. That makes the order matter: e-mail addresses go first, so that their
 * domains are not read as web links, and phone numbers last, so that digits inside a web address
 * stay there. ChatTextLabel runs the whole path for every text it is given and passes link taps to
 * UIHelper.
 */
#include "app/screens/chat/chat_text.h"

#include <QRegularExpression>
#include <QUrl>
#include <functional>

#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"

namespace app {
namespace chat_text {

using TextKind = ChatTextElement::Kind;
// Makes a link element of one match, or nothing to leave the match as text.
using ChatLinkOf = std::function<std::optional<ChatTextElement>(const QString& match)>;

// Splits every plain element at the matches of `pattern`; link elements pass unchanged.
std::vector<ChatTextElement> splitAtLinks(const std::vector<ChatTextElement>& in,
                                          const QRegularExpression& pattern, const ChatLinkOf& linkOf) {
    std::vector<ChatTextElement> out;
    // Drops empty pieces and joins neighbouring plain text, so a link at the very start leaves no
    // empty element before it.
    auto addText = [&out](const QString& text) {
        if (text.isEmpty()) return;
        if (!out.empty() && out.back().kind == TextKind::text)
            out.back().text += text;
        else
            out.push_back({TextKind::text, text, {}});
    };
    for (const ChatTextElement& element : in) {
        if (element.kind != TextKind::text) {
            out.push_back(element);
            continue;
        }
        const QString& text = element.text;
        qsizetype at = 0;
        for (auto found = pattern.globalMatch(text); found.hasNext();) {
            const QRegularExpressionMatch match = found.next();
            QString shown = match.captured();
            // A sentence's full stop is not part of its link.
            while (shown.endsWith(u'.')) shown.chop(1);
            const std::optional<ChatTextElement> link = shown.isEmpty() ? std::nullopt : linkOf(shown);
            // A refused match leaves `at` where it was, so its characters go out with the next
            // plain piece instead of being lost.
            if (!link) continue;
            addText(text.mid(at, match.capturedStart() - at));
            out.push_back(*link);
            at = match.capturedStart() + shown.size();
        }
        addText(text.mid(at));
    }
    return out;
}

}  // namespace chat_text

using namespace chat_text;

std::vector<ChatTextElement> ChatTextLinks::emails(const std::vector<ChatTextElement>& in) {
    // The domain needs at least one dot, so "a@b" stays text.
    static const QRegularExpression pattern(uR"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+)"_qs);
    return splitAtLinks(in, pattern, [](const QString& match) -> std::optional<ChatTextElement> {
        return ChatTextElement{TextKind::email, match, u"mailto:"_qs + match};
    });
}

std::vector<ChatTextElement> ChatTextLinks::webLinks(const std::vector<ChatTextElement>& in) {
    static const QRegularExpression pattern(uR"((https?://|www\.)[^\s<>"]+)"_qs,
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(u"^https?://"_qs, QRegularExpression::CaseInsensitiveOption);
    return splitAtLinks(in, pattern, [](const QString& match) -> std::optional<ChatTextElement> {
        QString shown = match;
        shown.remove(scheme);
        if (shown.isEmpty()) return std::nullopt;
        const QString url = match.contains(scheme) ? match : u"https://"_qs + match;
        return ChatTextElement{TextKind::url, shown, url};
    });
}

std::vector<ChatTextElement> ChatTextLinks::phones(const std::vector<ChatTextElement>& in) {
    // Takes 7 to 17 characters from first to last digit, spaces and dashes included, after an
    // optional plus. The checks on both sides refuse digits that are part of a longer word or
    // number. "+49 170 1234567" keeps its look and dials "tel:+491701234567", while "12345" is too
    // short.
    static const QRegularExpression pattern(uR"((?<![\w+])\+?\d[\d\- ]{5,15}\d(?!\w))"_qs);
    return splitAtLinks(in, pattern, [](const QString& match) -> std::optional<ChatTextElement> {
        QString digits = match;
        digits.remove(u' ');
        digits.remove(u'-');
        return ChatTextElement{TextKind::phone, match, u"tel:"_qs + digits};
    });
}

std::vector<ChatTextElement> ChatTextLinks::parse(const QString& text) {
    std::vector<ChatTextElement> elements;
    if (!text.isEmpty()) elements.push_back({TextKind::text, text, {}});
    // Runs from the inside out. The messenger step has to follow webLinks because it rewrites only
    // url elements, and the bare numbers it shows are still url elements, which phones passes
    // over.
    return phones(WhatsAppDisplayLinkifier::parse(webLinks(emails(elements))));
}

QString ChatTextLinks::html(const std::vector<ChatTextElement>& elements, const QString& linkColor) {
    QString out;
    for (const ChatTextElement& element : elements) {
        const QString shown = element.text.toHtmlEscaped();
        if (element.kind == TextKind::text || !UrlLauncher::isLaunchable(QUrl(element.url))) {
            out += shown;
            continue;
        }
        // All three values go into one arg call, so a "%1" inside an address is not taken for a
        // placeholder.
        out += u"<a style=\"color:%1; text-decoration:none\" href=\"%2\">%3</a>"_qs.arg(
            linkColor, element.url.toHtmlEscaped(), shown);
    }
    // Comes after the escaping, which would otherwise turn the inserted tags into visible text.
    return out.replace(u'\n', u"<br>"_qs);
}

std::vector<ChatTextElement> WhatsAppDisplayLinkifier::parse(const std::vector<ChatTextElement>& elements) {
    return parse(elements, FlavorConfig::instance().chatLinkBase);
}

std::vector<ChatTextElement> WhatsAppDisplayLinkifier::parse(const std::vector<ChatTextElement>& elements,
                                                             const QString& prefix) {
    std::vector<ChatTextElement> out;
    out.reserve(elements.size());
    for (const ChatTextElement& element : elements) {
        // Every string starts with an empty prefix, so without the isEmpty check an unset prefix
        // would put the scheme back into each shown link.
        if (element.kind == TextKind::url && !prefix.isEmpty() &&
            element.url.startsWith(prefix, Qt::CaseSensitive)) {
            out.push_back({TextKind::url, element.url.mid(prefix.size()), element.url});
            continue;
        }
        out.push_back(element);
    }
    return out;
}

QString ChatTextLabel::prepared(const QString& text, Side side) {
    QString out = UIHelper::removeBrTag(text);
    if (side == Side::admin) out += u'\n';
    return out;
}

ChatTextLabel::ChatTextLabel(const QString& text, Side side, QWidget* parent) : QLabel(parent), m_side(side) {
    setObjectName(side == Side::admin ? u"ChatTextRenderer"_qs : u"UserChatTextRenderer"_qs);
    setWordWrap(true);
    // Set explicitly because a label guessing the format could take escaped text without tags as
    // plain and show "&amp;" literally.
    setTextFormat(Qt::RichText);
    // With this off the label emits linkActivated instead of opening the address itself.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setStyleSheet(side == Side::admin ? u"color: black; font-size: 14px;"_qs
                                      : u"color: white; font-size: 18px;"_qs);
    setMessageText(text);
    connect(this, &QLabel::linkActivated, this,
            [this](const QString& link) { UIHelper::openLinks(this, link); });
}

void ChatTextLabel::setMessageText(const QString& text) {
    setText(ChatTextLinks::html(ChatTextLinks::parse(prepared(text, m_side)), u"#1E88E5"_qs));
}

}  // namespace app
