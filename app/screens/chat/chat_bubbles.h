#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/models/chat_data.h"

class QLabel;

namespace app {

class AdminChatHeader;
class ChatTextLabel;
class VoiceMessagePlayer;

// Which bubble a message of a chat gets.
enum class ChatBubbleKind {
    hidden,  // review mode hides the admins' messages other than the welcome text
    userText,
    userImage,
    userPdf,
    userVideo,
    userVoice,
    adminPoll,
    adminLiveClass,
    adminVideo,
    adminVoice,
    adminPdf,
    adminText,
    adminImage,
};

// The bubble of one message: the student's own on the right in a dark bubble, the admins' and
// other students' on the left in a white one under a sender header.
class ChatBubbleSelector : public QWidget {
    Q_OBJECT
public:
    struct Context {
        bool groupChat = false;
        std::optional<std::string> userId;  // the signed-in student's, in a group chat
        bool reviewMode = false;
        QString welcomeText;  // the help chat's welcome text (shown also in review mode)
    };
    // The flavor's welcome text and the kit's review mode.
    static Context context(bool groupChat, std::optional<std::string> userId);

    ChatBubbleSelector(const ChatData& message, const Context& context, QWidget* parent = nullptr);

    static ChatBubbleKind kindOf(const ChatData& message, const Context& context);
    // Shows `message` in place of the one shown, when its bubble is of the same make (a text
    // from the same side and kind of sender); false, changing nothing, otherwise.
    bool rebind(const ChatData& message, const Context& context);
    static bool isAdminSide(ChatBubbleKind kind);
    // "HH:mm" of the local time of "postedAt".
    static QString timeText(std::int64_t postedAt);

    ChatBubbleKind kind() const { return m_kind; }
    // The voice bubble's player, else null.
    VoiceMessagePlayer* voicePlayer() const { return m_voice; }

private:
    QWidget* userBubble(const ChatData& message, const QString& time);
    QWidget* adminContent(const ChatData& message);

    ChatBubbleKind m_kind;
    VoiceMessagePlayer* m_voice = nullptr;
    // A text bubble's parts, which rebind changes.
    ChatTextLabel* m_text = nullptr;
    QLabel* m_time = nullptr;
    AdminChatHeader* m_header = nullptr;
};

// The sender row of a left-side bubble: another student's name in red with a dot, or "Admin "
// with a blue check.
class AdminChatHeader : public QWidget {
    Q_OBJECT
public:
    explicit AdminChatHeader(const ChatData& message, QWidget* parent = nullptr);
    QString senderText() const;
    // Names the sender of `message` when it is of the same kind (the admins, or a student);
    // false, changing nothing, otherwise.
    bool rebind(const ChatData& message);

private:
    static bool fromAdmin(const ChatData& message) { return message.userId == "-1"; }

    QLabel* m_name = nullptr;
    bool m_admin = false;
};

// The round attachment button of a chat's input row.
class ChatFieldButton : public QToolButton {
    Q_OBJECT
public:
    ChatFieldButton(const QString& iconText, const QColor& iconColor, std::function<void()> onTap = {},
                    QWidget* parent = nullptr);
};

}  // namespace app
