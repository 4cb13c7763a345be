#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// The comments of item `itemId` (a recorded class, or a feed post).
struct CommonCommentsRoute {
    static constexpr QStringView name = u"CommonCommentsScreen";
    QString itemId;
    bool folderWiseCourse = false;
    bool fullScreen = false;
    QString title;
    bool loadAll = false;
    bool feedPost = false;
};
QWidget* makeScreen(const CommonCommentsRoute& route);

}  // namespace app
