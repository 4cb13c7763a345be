/*
 * Builds a new screen for each chat route by passing the route's fields to the constructor; the
 * screens come without a parent, so the caller takes ownership.
 */
#include "app/screens/chat/chat_screen.h"
#include "app/screens/chat/group_chat_screens.h"
#include "app/screens/routes/chat_routes.h"

namespace app {

QWidget* makeScreen(const ChatRoute& route) { return new ChatScreen(route.showAppBar); }

QWidget* makeScreen(const GroupChatRoomsRoute& route) {
    return new GroupChatRooms(route.courseId, route.courseSlug, route.isFolderWiseCourse);
}

QWidget* makeScreen(const GroupChatByIdRoute& route) {
    return new GroupChatByIdScreen(route.courseId, route.roomId, route.isFolderWise);
}

}  // namespace app
