#pragma once

#include <QString>
#include <optional>

namespace app {

// What the topic rules need of one group-chat room of a course.
struct GroupChatRoom {
    std::optional<QString> roomId;
    std::optional<QString> name;
};

}  // namespace app
