#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/models/chat_data.h"

namespace app {

// The messages a chat shows, oldest first, with the set of what it holds: a message with the same
// "postedAt", sender and text as one already held counts as held, so a window delivered again, or
// one message delivered twice, adds nothing. Lists are shared, never changed once handed out.
class ChatMessageWindow {
public:
    using List = std::shared_ptr<const std::vector<ChatData>>;

    // Replaces everything.
    void reset(std::vector<ChatData> messages);
    // Adds what is not held yet and answers how many were added; the list stays sorted.
    std::size_t merge(std::vector<ChatData> incoming);
    // An older page, put before what is held (what is held already is left out).
    std::size_t prepend(std::vector<ChatData> older);
    bool contains(const ChatData& message) const;

    const List& list() const { return m_list; }
    std::size_t size() const { return m_list->size(); }
    std::optional<std::int64_t> oldest() const;
    std::optional<std::int64_t> newest() const;

private:
    struct Key {
        std::int64_t postedAt;
        std::optional<std::string> userId;
        std::optional<std::string> userComment;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    static Key keyOf(const ChatData& message);
    std::vector<ChatData> fresh(std::vector<ChatData> incoming);

    List m_list = std::make_shared<const std::vector<ChatData>>();
    std::unordered_set<Key, KeyHash> m_held;
};

}  // namespace app
