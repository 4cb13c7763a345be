#pragma once

#include <QUrl>
#include <functional>

namespace app {

// Opens links in other applications. Desktop services answer whether a handler took the link,
// which stands for "can be opened" as well. Tests put a recording opener in its place.
class UrlLauncher {
public:
    using Opener = std::function<bool(const QUrl&)>;

    UrlLauncher() = delete;

    // Opens `url` outside the app; false when nothing could open it or its scheme is not one
    // the app hands out (web, mail and telephone: never local files or other programs'
    // handlers).
    static bool launch(const QUrl& url);
    static bool isLaunchable(const QUrl& url);
    // Replaces the opener (null restores the desktop's own).
    static void setOpener(Opener opener);
};

}  // namespace app
