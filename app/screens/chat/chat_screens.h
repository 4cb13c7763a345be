#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace app {

// The conversations' entries of the screen registry.
class ChatScreens {
public:
    using Factory = std::function<QWidget*(const QVariantMap& args)>;
    ChatScreens() = delete;

    // "ChatScreen": "showAppBar". "GroupChatRooms": "courseId", "courseSlug", "isFolderWiseCourse".
    // "GroupChatByIdScreen": "courseId", "roomId", "isFolderWise".
    static void registerInto(QHash<QString, Factory>& table);
};

}  // namespace app
