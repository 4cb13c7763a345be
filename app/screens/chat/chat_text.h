#pragma once

#include <QLabel>
#include <QString>
#include <vector>

namespace app {

// One piece of a message text: plain text, or a link with what it shows and what it opens.
struct ChatTextElement {
    enum class Kind { text, email, url, phone };
    Kind kind = Kind::text;
    QString text;  // as shown
    QString url;   // what a tap opens; empty for plain text
    bool operator==(const ChatTextElement&) const = default;
};

// The link recognisers of chat texts, run in this order: e-mail addresses, web links, the
// messenger's chat links (shown as their number), phone numbers.
class ChatTextLinks {
public:
    ChatTextLinks() = delete;

    static std::vector<ChatTextElement> parse(const QString& text);
    // Each step alone, taking the elements the earlier steps made.
    static std::vector<ChatTextElement> emails(const std::vector<ChatTextElement>& in);
    static std::vector<ChatTextElement> webLinks(const std::vector<ChatTextElement>& in);
    static std::vector<ChatTextElement> phones(const std::vector<ChatTextElement>& in);
    // The elements as rich text: everything escaped, links as anchors only when the app may open
    // them (anything else stays text).
    static QString html(const std::vector<ChatTextElement>& elements, const QString& linkColor);
};

// A web link to the messenger's click-to-chat address reads as the bare number and still opens
// the chat. The prefix is the flavor's, compared exactly (case included).
class WhatsAppDisplayLinkifier {
public:
    WhatsAppDisplayLinkifier() = delete;
    static std::vector<ChatTextElement> parse(const std::vector<ChatTextElement>& elements);
    static std::vector<ChatTextElement> parse(const std::vector<ChatTextElement>& elements,
                                              const QString& prefix);
};

// A message text with its links: "<br>" breaks the line; a link tap goes through the app's
// launcher. The admin side's renderer ends with one more line break.
class ChatTextLabel : public QLabel {
    Q_OBJECT
public:
    enum class Side { admin, user };
    ChatTextLabel(const QString& text, Side side, QWidget* parent = nullptr);

    // Shows `text` in place of the one shown.
    void setMessageText(const QString& text);
    // The text the renderer lays out (breaks applied, the admin's extra one appended).
    static QString prepared(const QString& text, Side side);

private:
    Side m_side;
};

// The admin side's and the student's side's renderers.
class ChatTextRenderer : public ChatTextLabel {
    Q_OBJECT
public:
    explicit ChatTextRenderer(const QString& text, QWidget* parent = nullptr)
        : ChatTextLabel(text, Side::admin, parent) {}
};
class UserChatTextRenderer : public ChatTextLabel {
    Q_OBJECT
public:
    explicit UserChatTextRenderer(const QString& text, QWidget* parent = nullptr)
        : ChatTextLabel(text, Side::user, parent) {}
};

}  // namespace app
