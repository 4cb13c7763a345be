#pragma once

#include <QString>

#include "app/screens/routes/route.h"

namespace app {

// The in-app web page of `url`, under `title` (none by default). `roomMessages`: what a page of
// the address's origin posts to its own window comes out of the page (the meeting rooms).
struct MyWebViewRoute {
    static constexpr QStringView name = u"MyWebView";
    QString url;
    bool showAppBar = true;
    double horizontalPadding = 0.0;
    bool roomMessages = false;
    QString title;
};
QWidget* makeScreen(const MyWebViewRoute& route);

}  // namespace app
