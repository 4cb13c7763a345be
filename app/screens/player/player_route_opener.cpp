#include "app/screens/player/player_route_opener.h"

#include "app/blocs/player/player_route.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/page_route.h"
#include "app/screens/player/select_player_sheet.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/route_from_data.h"
#include "platform/bloc/fire_and_forget.h"

#include <QPointer>

namespace app {
namespace {

// The player sheet's choice as the player routing rules give it.
SelectPlayerSheet::Params selectPlayerParams(const QVariantMap& args) {
    return {args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>(),
            args.value(u"videoModel"_qs).value<VideoPlayerModel>(), args.value(u"showPlayer3"_qs).toBool(),
            args.value(u"replaceRoute"_qs).toBool()};
}

QCoro::Task<> showSheet(QPointer<QWidget> context, PlayerRoute route) {
    if (!context) co_return;
    BottomSheetHelper helper;
    const QVariantMap args = route.target.args;
    const QString name = route.target.name;
    BottomSheetHelper::Builder builder = [context, args, name](QWidget* sheet) -> QWidget* {
        if (name == u"SelectPlayerSheet")
            return new SelectPlayerSheet(selectPlayerParams(args), context, sheet);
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
    // A helper such as the outside meeting app's opens what it opens itself, however it was asked.
    MoveOptions options;
    options.clearRoute = route.how == PlayerRoute::How::clearRoute;
    options.pushReplacement = route.how == PlayerRoute::How::replace;
    routeOf(route.target).open(context, options);
}

}  // namespace app
