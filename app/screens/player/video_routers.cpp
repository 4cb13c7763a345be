// The two video routers as other features open them: the recorded and the live item tapped.

#include <QPointer>

#include "app/blocs/player/live_video_helper.h"
#include "app/blocs/player/recorded_helper.h"
#include "app/screens/player/player_router_screen_host.h"
#include "app/screens/routes/player_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

// Takes its arguments by value so that they live in the coroutine while the open is pending. A
// std::exception from the helper ends here, and the route is closed only if closeOnFailure is set,
// the context still exists and the navigator can pop.
QCoro::Task<> runLiveVideoClick(std::shared_ptr<PlayerRouterHost> host, QPointer<QWidget> context,
                                nlohmann::ordered_json card, LiveVideoClickRoute route) {
    try {
        co_await LiveVideoHelper::videoClick(std::move(host), std::move(card), route.folderWiseCourse,
                                             route.fromNotificationHistory, route.fromPushNotification);
    } catch (const std::exception&) {
        // Only the redirection screen acts on a refused open: it closes itself.
        if (route.closeOnFailure && context)
            if (auto* navigator = platform::Navigator::of(context); navigator && navigator->canPop())
                navigator->pop();
    }
}

}  // namespace

// Unlike the live click, this one has no catch of its own: an exception travels with the task into
// fireAndForget.
void openRoute(QWidget* context, const RecordedVideoClickRoute& route) {
    auto host = std::make_shared<PlayerRouterScreenHost>(context);
    platform::fireAndForget(
        RecordedHelper::onVideoClick(host, route.item, route.course, route.folderWiseCourse),
        RecordedVideoClickRoute::name.toString());
}

void openRoute(QWidget* context, const LiveVideoClickRoute& route) {
    auto card = nlohmann::ordered_json::parse(route.card.toStdString(), nullptr, false);
    // Unreadable text, or JSON that is no object, becomes an empty object: both "" and "[1]" turn
    // into {}. The helper therefore always receives an object.
    if (card.is_discarded() || !card.is_object()) card = nlohmann::ordered_json::object();
    auto host = std::make_shared<PlayerRouterScreenHost>(context);
    platform::fireAndForget(runLiveVideoClick(host, QPointer<QWidget>(context), std::move(card), route),
                            LiveVideoClickRoute::name.toString());
}

}  // namespace app
