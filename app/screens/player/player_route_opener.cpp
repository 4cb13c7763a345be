#include "app/screens/player/player_route_opener.h"

#include "app/blocs/player/player_route.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/player/select_player_sheet.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/route_from_data.h"
#include "app/screens/screen_registry.h"
#include "platform/bloc/fire_and_forget.h"

#include <QPointer>

namespace app {
namespace {

QCoro::Task<> showSheet(QPointer<QWidget> context, PlayerRoute route) {
    if (!context) co_return;
    BottomSheetHelper helper;
    const QVariantMap args = route.target.args;
    const QString name = route.target.name;
    BottomSheetHelper::Builder builder = [context, args, name](QWidget* sheet) -> QWidget* {
        if (name == u"SelectPlayerSheet")
            return new SelectPlayerSheet(SelectPlayerSheet::fromArgs(args), context, sheet);
        return new VideoQualitiesPopup(args.value(u"choice"_qs).value<VideoQualitiesChoice>(), context,
                                       sheet);
    };
    co_await helper.showCustomBottomSheet(context, true, builder);
}

}  // namespace

void PlayerRouteOpener::open(QWidget* context, const PlayerRoute& route) {
    if (route.how == PlayerRoute::How::sheet) {
        platform::fireAndForget(showSheet(QPointer<QWidget>(context), route), u"player sheet"_qs);
        return;
    }
    const ScreenTarget target = route.target;
    if (!ScreenRegistry::has(target.name) && target.name.contains(u'.')) {
        // A helper such as the outside meeting app's: it opens what it opens itself.
        routeOf(target).open(context);
        return;
    }
    MoveOptions options;
    options.clearRoute = route.how == PlayerRoute::How::clearRoute;
    options.pushReplacement = route.how == PlayerRoute::How::replace;
    moveTo(
        context, [target] { return routeOf(target).make(); }, target.name, options);
}

}  // namespace app
