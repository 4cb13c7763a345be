#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// One group-chat room of a course, as its room node holds it.
struct GroupChatRoomModel {
    std::optional<std::string> roomId;  // also the room's key under the message root
    std::optional<std::string> roomName;
    std::optional<bool> onlyAdminCanMessage;  // true: students only read
    std::optional<std::int64_t> createdAt;    // milliseconds since the epoch

    // A member of another kind (a "room_image" that is no text included) fails the read.
    static GroupChatRoomModel fromRTDB(const nlohmann::ordered_json& map);
    // The keys present, in field order.
    nlohmann::ordered_json toJson() const;
    bool operator==(const GroupChatRoomModel&) const = default;

    // The course's default General room, made at `nowMs`.
    static GroupChatRoomModel general(const std::string& courseId, std::int64_t nowMs);
    static std::string generalRoomKey(const std::string& courseId) { return "room_" + courseId; }
};

}  // namespace app
