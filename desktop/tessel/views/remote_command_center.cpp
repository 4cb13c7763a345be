/*
 * Keeps media-command handlers in one list, in the order they were added, and routes each incoming
 * command to a single one of them. Enabled flags and preferred intervals sit in maps beside the
 * list, and a command absent from them counts as enabled and has no intervals. A repeat command
 * that succeeds also updates the stored repeat mode.
 */
#include "desktop/tessel/views/remote_command_center.h"

#include <algorithm>

namespace tessel {

RemoteCommandCenter& RemoteCommandCenter::shared() {
    // Created on first use and never deleted, so a destructor that runs late in the process's exit
    // can still remove its handlers.
    static RemoteCommandCenter* instance = new RemoteCommandCenter;
    return *instance;
}

void RemoteCommandCenter::addHandler(RemoteCommand command, const void* owner, Handler handler) {
    m_registrations.push_back({owner, command, std::move(handler)});
}

void RemoteCommandCenter::removeHandlers(const void* owner) {
    std::erase_if(m_registrations, [owner](const Registration& entry) { return entry.owner == owner; });
}

bool RemoteCommandCenter::hasHandler(RemoteCommand command) const {
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [command](const Registration& entry) { return entry.command == command; });
}

RemoteCommandHandlerStatus RemoteCommandCenter::send(const RemoteCommandEvent& event) {
    if (!isEnabled(event.command)) return RemoteCommandHandlerStatus::commandFailed;
    // Searched from the back, so the newest registration wins: with play added by A and then B, B
    // gets it, and A again once B's handlers are removed.
    const auto found =
        std::find_if(m_registrations.rbegin(), m_registrations.rend(),
                     [&](const Registration& entry) { return entry.command == event.command; });
    if (found == m_registrations.rend()) return RemoteCommandHandlerStatus::commandFailed;
    // A copy: the handler may add or remove registrations.
    const Handler handler = found->handler;
    const RemoteCommandHandlerStatus status = handler(event);
    // Stored only after the handler accepted it; off to one emits the signal, one to one does not.
    if (event.command == RemoteCommand::changeRepeatMode && status == RemoteCommandHandlerStatus::success &&
        event.repeatType && *event.repeatType != m_currentRepeatType) {
        m_currentRepeatType = *event.repeatType;
        Q_EMIT repeatTypeChanged();
    }
    return status;
}

bool RemoteCommandCenter::isEnabled(RemoteCommand command) const {
    const auto found = m_disabled.find(command);
    return found == m_disabled.end() || !found->second;
}

void RemoteCommandCenter::setEnabled(RemoteCommand command, bool enabled) { m_disabled[command] = !enabled; }

std::vector<double> RemoteCommandCenter::preferredIntervals(RemoteCommand command) const {
    const auto found = m_preferredIntervals.find(command);
    return found == m_preferredIntervals.end() ? std::vector<double>{} : found->second;
}

void RemoteCommandCenter::setPreferredIntervals(RemoteCommand command, std::vector<double> intervals) {
    m_preferredIntervals[command] = std::move(intervals);
}

}  // namespace tessel
