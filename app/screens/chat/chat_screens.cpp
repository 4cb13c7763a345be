#include "app/screens/chat/chat_screens.h"

#include "app/screens/chat/chat_screen.h"
#include "app/screens/chat/group_chat_screens.h"

namespace app {

void ChatScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"ChatScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new ChatScreen(args.value(u"showAppBar"_qs, false).toBool());
    });
    table.insert(u"GroupChatRooms"_qs, [](const QVariantMap& args) -> QWidget* {
        return new GroupChatRooms(args.value(u"courseId"_qs).toString(),
                                  args.value(u"courseSlug"_qs).toString(),
                                  args.value(u"isFolderWiseCourse"_qs, false).toBool());
    });
    table.insert(u"GroupChatByIdScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new GroupChatByIdScreen(args.value(u"courseId"_qs).toString(),
                                       args.value(u"roomId"_qs).toString(),
                                       args.value(u"isFolderWise"_qs, false).toBool());
    });
}

}  // namespace app
