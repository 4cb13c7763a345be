/*
 * Reads a chat room from its database node, writes it back, and builds a course's default room
 * without any JSON.
 */
#include "app/models/group_chat_room_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace group_chat_room_model {

using json::omittedWhenAbsent;

// Checks a value's kind without a member to store it in: a "room_image" that is not text fails the
// read, but a valid one is dropped, so toJson cannot return it.
inline constexpr json::Checked<std::optional<std::string>> kCheckedOptionalText{};

const json::Fields<GroupChatRoomModel> kRoomFields{
    "group chat room",
    {
        {"room_id", &GroupChatRoomModel::roomId, omittedWhenAbsent},
        {"room_name", &GroupChatRoomModel::roomName, omittedWhenAbsent},
        {"room_image", kCheckedOptionalText},
        {"only_admin_can_message", &GroupChatRoomModel::onlyAdminCanMessage, omittedWhenAbsent},
        {"created_at", &GroupChatRoomModel::createdAt, omittedWhenAbsent},
    }};

}  // namespace group_chat_room_model

GroupChatRoomModel GroupChatRoomModel::fromRTDB(const nlohmann::ordered_json& map) {
    return group_chat_room_model::kRoomFields.read(map);
}

nlohmann::ordered_json GroupChatRoomModel::toJson() const {
    return group_chat_room_model::kRoomFields.write(*this);
}

GroupChatRoomModel GroupChatRoomModel::general(const std::string& courseId, std::int64_t nowMs) {
    // The values follow the member order in the struct. Course "12" gives the key "room_12", and
    // false lets students write.
    return {generalRoomKey(courseId), "General", false, nowMs};
}

}  // namespace app
