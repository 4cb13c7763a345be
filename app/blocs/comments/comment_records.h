#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One reply to a comment.
struct CommonCommentReply {
    std::optional<std::int64_t> postedAt;  // milliseconds since the epoch, the server's time
    std::optional<std::string> userComment;
    std::optional<std::string> userId;
    std::optional<std::string> userName;

    // "postedAt" an integer, the three texts texts (each may be absent); anything else: nothing.
    static std::optional<CommonCommentReply> fromFirebase(const nlohmann::json& map);
    static std::optional<CommonCommentReply> fromJson(const nlohmann::json& map) { return fromFirebase(map); }
    nlohmann::ordered_json toJson() const;
    bool operator==(const CommonCommentReply&) const = default;
};

// One comment of a recorded video or feed post, with its node key.
struct CommonCommentData {
    std::string key;
    std::optional<std::int64_t> postedAt;
    std::optional<std::vector<CommonCommentReply>> replies;  // absent: the node has no "replies"
    std::optional<std::string> userComment;
    std::optional<std::string> userId;
    std::optional<std::string> userName;

    // Nothing when one of its own fields has the wrong kind. Its replies are read as a list or a
    // map of integer keys, in index order; a malformed reply (or a gap) leaves out only itself.
    static std::optional<CommonCommentData> fromFirebase(const std::string& key, const nlohmann::json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const CommonCommentData&) const = default;
};

// The replies of a "replies" node (a list, or a map of integer keys), in index order; what is no
// reply is left out. Anything else: none.
std::vector<CommonCommentReply> readCommentReplies(const nlohmann::json& node);
// The comments of a thread node, newest first; malformed entries left out.
std::vector<CommonCommentData> readComments(const nlohmann::json& node);

// Newest first: of two with "postedAt" the later first; one without it stays where it is among
// the others (the sort is stable).
template <typename Item>
void sortNewestFirst(std::vector<Item>& items);

}  // namespace app
