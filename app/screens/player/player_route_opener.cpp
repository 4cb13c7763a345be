/*
 * Turns player routes into sheets and navigation moves. Both openRoute() overloads hand a builder
 * to showSheet(), which starts a coroutine and does not wait for the sheet to close.
 * PlayerRouteOpener::open() only translates how the route was asked for into MoveOptions and lets
 * the route open itself.
 */
#include "app/screens/player/player_route_opener.h"

#include "app/blocs/player/player_route.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/player/select_player_sheet.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/player_routes.h"
#include "platform/bloc/fire_and_forget.h"

#include <QPointer>

namespace app {
namespace {

// Shows the sheet `build` makes above `context`'s page.
void showSheet(QWidget* context, BottomSheetHelper::Builder build) {
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would be gone with the lambda once showSheet() returns.
    auto show = [](QPointer<QWidget> context, BottomSheetHelper::Builder build) -> QCoro::Task<> {
        if (!context) co_return;
        BottomSheetHelper helper;
        co_await helper.showCustomBottomSheet(context, true, build);
    };
    platform::fireAndForget(show(QPointer<QWidget>(context), std::move(build)), u"player sheet"_qs);
}

}  // namespace

void openRoute(QWidget* context, const SelectPlayerSheetRoute& route) {
    // The builder may run after the page is destroyed, so it holds a QPointer rather than the raw
    // pointer.
    const QPointer<QWidget> owner = context;
    showSheet(context, [route, owner](QWidget* sheet) -> QWidget* {
        return new SelectPlayerSheet(route, owner, sheet);
    });
}

void openRoute(QWidget* context, const VideoQualitiesPopupRoute& route) {
    const QPointer<QWidget> owner = context;
    showSheet(context, [route, owner](QWidget* sheet) -> QWidget* {
        return new VideoQualitiesPopup(route.choice, owner, sheet);
    });
}

void PlayerRouteOpener::open(QWidget* context, const PlayerRoute& route) {
    // A sheet shows itself, and a helper such as the outside meeting app's opens what it opens
    // itself, however it was asked.
    MoveOptions options;
    // At most one of the two flags is set; for another value of how both stay false.
    options.clearRoute = route.how == PlayerRoute::How::clearRoute;
    options.pushReplacement = route.how == PlayerRoute::How::replace;
    routeOf(route.target).open(context, options);
}

}  // namespace app
