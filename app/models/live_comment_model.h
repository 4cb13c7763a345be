#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One message of a live class chat, in the form the database and the local copy both keep.
struct LiveCommentModel {
    std::optional<std::string> pinstatus;  // "1": a pinned admin message
    // Milliseconds since the epoch; the server-time placeholder while it is being sent. Any
    // value but null is kept as it came.
    nlohmann::ordered_json postedAt;
    std::string userComment;
    std::optional<std::string> userFlag;
    std::string userId;  // "-1": an admin
    std::string userName;
    std::optional<std::string> userTime;  // the sender's clock, "h:mm a"
    // Kept on this device only: the send failed and may be tried again. Never sent.
    std::optional<bool> sendFailed;

    // "postedAt", "userComment", "userId" and "userName" are required, the texts must be texts.
    static LiveCommentModel fromJson(const nlohmann::ordered_json& map);
    // The seven keys in order ("sendFailed" only when set).
    nlohmann::ordered_json toJson() const;
    // Nothing when the map does not read.
    static std::optional<LiveCommentModel> tryFromJson(const nlohmann::ordered_json& map);

    // "postedAt" as a whole number (an integer, or the text of one); 0 for anything else.
    std::int64_t postedAtMillis() const;
    bool isAdmin() const { return userId == "-1"; }
    bool operator==(const LiveCommentModel&) const = default;
};

}  // namespace app
