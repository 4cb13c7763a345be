#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// The help chat with the admins.
struct ChatRoute {
    static constexpr QStringView name = u"ChatScreen";
    bool showAppBar = false;
};
QWidget* makeScreen(const ChatRoute& route);

// The group chat rooms of a course.
struct GroupChatRoomsRoute {
    static constexpr QStringView name = u"GroupChatRooms";
    QString courseId;
    QString courseSlug;
    bool isFolderWiseCourse = false;
};
QWidget* makeScreen(const GroupChatRoomsRoute& route);

// One room of a course's group chat, found by its id.
struct GroupChatByIdRoute {
    static constexpr QStringView name = u"GroupChatByIdScreen";
    QString courseId;
    QString roomId;
    bool isFolderWise = false;
};
QWidget* makeScreen(const GroupChatByIdRoute& route);

}  // namespace app
