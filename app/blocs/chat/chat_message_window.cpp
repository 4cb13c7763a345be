/*
 * Keeps a chat's messages sorted by time and free of duplicates. Incoming messages first pass
 * fresh(), which records their keys and sorts the new ones; merge() or prepend() then builds a new
 * list from them and the held one. The key set and the list must change together, or a message
 * would count as held without being shown.
 */
#include "app/blocs/chat/chat_message_window.h"

#include <algorithm>
#include <functional>

namespace app {
namespace chat_message_window {

bool earlier(const ChatData& a, const ChatData& b) { return a.postedAt < b.postedAt; }

}  // namespace chat_message_window

using chat_message_window::earlier;

// An absent text is mixed in as a fixed value. Collisions do no harm, since the set also compares
// the keys themselves.
std::size_t ChatMessageWindow::KeyHash::operator()(const Key& key) const {
    const std::hash<std::string> text;
    std::size_t seed = std::hash<std::int64_t>()(key.postedAt);
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(key.userId ? text(*key.userId) : 0x51);
    mix(key.userComment ? text(*key.userComment) : 0x73);
    return seed;
}

ChatMessageWindow::Key ChatMessageWindow::keyOf(const ChatData& message) {
    return {message.postedAt, message.userId, message.userComment};
}

bool ChatMessageWindow::contains(const ChatData& message) const { return m_held.count(keyOf(message)) > 0; }

void ChatMessageWindow::reset(std::vector<ChatData> messages) {
    m_held.clear();
    // A new list replaces the old one, so whoever still holds the earlier list keeps it unchanged.
    m_list = std::make_shared<const std::vector<ChatData>>();
    merge(std::move(messages));
}

std::vector<ChatData> ChatMessageWindow::fresh(std::vector<ChatData> incoming) {
    std::vector<ChatData> added;
    for (ChatData& message : incoming) {
        // The key is taken before the message is moved; a duplicate within the same batch fails
        // the insert as well.
        if (m_held.insert(keyOf(message)).second) added.push_back(std::move(message));
    }
    std::stable_sort(added.begin(), added.end(), earlier);
    return added;
}

// With times 10 and 20 held, merging the same 20 and a new 15 gives 10, 15, 20 and answers 1.
std::size_t ChatMessageWindow::merge(std::vector<ChatData> incoming) {
    std::vector<ChatData> added = fresh(std::move(incoming));
    if (added.empty()) return 0;
    auto next = std::make_shared<std::vector<ChatData>>();
    next->reserve(m_list->size() + added.size());
    // Both runs are sorted: one merge pass, held messages first among equal times.
    std::merge(m_list->begin(), m_list->end(), added.begin(), added.end(), std::back_inserter(*next),
               earlier);
    m_list = std::move(next);
    return added.size();
}

// Unlike merge(), this compares no times with the held list: the page must not reach past
// oldest(), or the order breaks.
std::size_t ChatMessageWindow::prepend(std::vector<ChatData> older) {
    std::vector<ChatData> added = fresh(std::move(older));
    if (added.empty()) return 0;
    auto next = std::make_shared<std::vector<ChatData>>(std::move(added));
    const std::size_t count = next->size();
    next->insert(next->end(), m_list->begin(), m_list->end());
    m_list = std::move(next);
    return count;
}

std::optional<std::int64_t> ChatMessageWindow::oldest() const {
    if (m_list->empty()) return std::nullopt;
    return m_list->front().postedAt;
}

std::optional<std::int64_t> ChatMessageWindow::newest() const {
    if (m_list->empty()) return std::nullopt;
    return m_list->back().postedAt;
}

}  // namespace app
