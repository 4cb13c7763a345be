#include "app/screens/routes/web_routes.h"

#include "app/ui/my_web_view.h"

namespace app {

// The page itself lives in the ui kit, which knows no routes.
QWidget* makeScreen(const MyWebViewRoute& route) {
    auto* page =
        new MyWebView(route.url, route.showAppBar, route.horizontalPadding, nullptr, route.roomMessages);
    page->setTitle(route.title);
    return page;
}

}  // namespace app
