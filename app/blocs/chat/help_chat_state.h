#pragma once

#include <cstdint>
#include <variant>

#include <QString>

#include "app/blocs/chat/chat_message_window.h"

namespace app {

// What the help chat draws.
struct HelpChatState {
    ChatMessageWindow::List messages = std::make_shared<const std::vector<ChatData>>();  // oldest first
    bool initialLoadDone = false;
    bool loadingOlder = false;
    bool startReached = false;  // no older messages are left
    bool listening = false;     // the live window is followed
    // A failure for the student (an older page that did not load); the serial tells repeats apart.
    QString notice;
    std::uint64_t noticeSerial = 0;
    // Raised each time live messages were added: the view then runs its auto-scroll check.
    std::uint64_t arrivals = 0;

    std::size_t messageCount() const { return messages->size(); }
    bool operator==(const HelpChatState&) const = default;
};

// The first page and the live window; the machine adds it itself when made, and once the first
// page is in, another does nothing.
struct OpenHelpChat {
    bool operator==(const OpenHelpChat&) const = default;
};
// The oldest end of the list was reached.
struct LoadOlderHelpMessages {
    bool operator==(const LoadOlderHelpMessages&) const = default;
};
// The window was hidden or minimised: the live window stops until it is shown again.
struct HelpChatPaused {
    bool operator==(const HelpChatPaused&) const = default;
};
struct HelpChatResumed {
    bool operator==(const HelpChatResumed&) const = default;
};

using HelpChatEvent = std::variant<OpenHelpChat, LoadOlderHelpMessages, HelpChatPaused, HelpChatResumed>;

}  // namespace app
