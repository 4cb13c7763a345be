#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One message of a help chat, a course group chat or a broadcast, as the database keeps it.
struct ChatData {
    std::optional<std::string> userId;  // a student's id, or "-1" for the admins
    std::optional<std::string> userName;
    std::optional<std::string> userComment;
    std::optional<std::string> userPhone;
    std::optional<std::string> userFlag;
    std::optional<std::string> userEmail;
    std::optional<std::string> readStatus;
    std::optional<std::string> image;
    std::optional<std::string> userTime;  // "hh:mm aa"
    std::optional<std::string> type;      // "audio", "video", "pdf", "poll", "live_video"
    std::optional<std::string> url;
    std::int64_t postedAt = 0;                       // milliseconds since the epoch
    std::optional<std::vector<std::string>> topics;  // broadcasts: the course slugs meant
    std::optional<std::string> videoId;
    std::optional<std::string> courseId;
    std::optional<bool> ytFlag;
    std::optional<bool> folderWiseCourse;
    std::optional<std::string> pollId;
    std::optional<std::string> pollStatus;
    std::optional<std::string> question;

    // A record from one child of the database: nothing when the child is not a map, has no
    // integer "postedAt", or holds a member of another type than its field's.
    static std::optional<ChatData> fromRTDB(const nlohmann::ordered_json& map);
    // The keys present, in field order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const ChatData&) const = default;
};

// The records among possibly empty ones, in order.
std::vector<ChatData> validOnly(const std::vector<std::optional<ChatData>>& records);

}  // namespace app
