#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include <QString>

#include "app/blocs/chat/chat_message_window.h"
#include "app/models/pinned_comment.h"

namespace app {

// What a course group-chat room draws.
struct GroupChatState {
    ChatMessageWindow::List messages = std::make_shared<const std::vector<ChatData>>();  // oldest first
    bool initialLoadDone = false;
    bool loadingOlder = false;
    bool listening = false;
    std::optional<PinnedComment> pinned;  // the newest pinned message; none: no card
    QString notice;                       // a failure for the student
    std::uint64_t noticeSerial = 0;
    std::uint64_t arrivals = 0;  // raised when live messages were added (the auto-scroll check)

    std::size_t messageCount() const { return messages->size(); }
    bool operator==(const GroupChatState&) const = default;
};

// The room's first page, pinned message and live messages; the machine adds it itself when made.
struct OpenGroupChat {
    bool operator==(const OpenGroupChat&) const = default;
};
// The list came within reach of its oldest end.
struct LoadOlderRoomMessages {
    bool operator==(const LoadOlderRoomMessages&) const = default;
};

using GroupChatEvent = std::variant<OpenGroupChat, LoadOlderRoomMessages>;

// A pinned message's "postedAt" in milliseconds, stored as a number or as decimal text; anything
// else (or an unparsable text) counts as 0.
std::int64_t pinnedPostedAt(const PinnedComment& pinned);

}  // namespace app
