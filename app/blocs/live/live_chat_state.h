#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "app/models/live_comment_model.h"

namespace app {

inline constexpr const char* kSelfChats = "Self Chats";
inline constexpr const char* kAllChats = "All Chats";

// What a live class chat panel draws.
struct LiveChatState {
    // Oldest first: in "Self Chats" the student's own messages (kept on this device) and the
    // admins' since the mode was chosen; in "All Chats" the last students' and admins' messages.
    // While private, only the student's own and the admins' show. Failed sends stay, marked.
    std::vector<LiveCommentModel> messages;
    bool messagesArrived = false;            // nothing is drawn before the first list
    std::optional<LiveCommentModel> pinned;  // the newest pinned admin message
    bool chatDisabled = true;                // until the on/off switch has been read
    QString selectedOption = QString::fromUtf8(kSelfChats);
    bool showDropdown = true;
    bool privacyOn = true;  // until the privacy switch has been read
    // A message for the student ("Message cannot be empty"); the serial tells repeats apart.
    QString notice;
    std::uint64_t noticeSerial = 0;
    bool operator==(const LiveChatState&) const = default;
};

struct ChangeChatMode {
    QString option;  // "Self Chats" or "All Chats"
    bool operator==(const ChangeChatMode&) const = default;
};
// The overlay over a full-screen player opened or closed (the panel form ignores both).
struct ChatOverlayOpened {
    bool operator==(const ChatOverlayOpened&) const = default;
};
struct ChatOverlayClosed {
    bool operator==(const ChatOverlayClosed&) const = default;
};
struct SendLiveComment {
    QString text;
    bool operator==(const SendLiveComment&) const = default;
};
// Sends a message marked failed again.
struct ResendLiveComment {
    LiveCommentModel message;
    bool operator==(const ResendLiveComment&) const = default;
};

using LiveChatEvent =
    std::variant<ChangeChatMode, ChatOverlayOpened, ChatOverlayClosed, SendLiveComment, ResendLiveComment>;

}  // namespace app
