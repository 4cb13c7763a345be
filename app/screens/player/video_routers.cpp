#include "app/screens/player/video_routers.h"

#include <QPointer>

#include "app/blocs/player/live_video_helper.h"
#include "app/blocs/player/recorded_helper.h"
#include "app/screens/player/player_router_screen_host.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

namespace app {
namespace {

QCoro::Task<> runLive(std::shared_ptr<PlayerRouterHost> host, QPointer<QWidget> context,
                      nlohmann::ordered_json card, bool folderWise, bool fromHistory, bool fromPush,
                      bool closeOnFailure) {
    try {
        co_await LiveVideoHelper::videoClick(std::move(host), std::move(card), folderWise, fromHistory,
                                             fromPush);
    } catch (const std::exception&) {
        // Only the redirection screen acts on a refused open: it closes itself.
        if (closeOnFailure && context)
            if (auto* navigator = platform::Navigator::of(context); navigator && navigator->canPop())
                navigator->pop();
    }
}

}  // namespace

void VideoRouters::onVideoClick(QWidget* context, const QVariantMap& args) {
    std::optional<AllCourseData> course;
    if (args.contains(u"course"_qs)) course = args.value(u"course"_qs).value<AllCourseData>();
    auto host = std::make_shared<PlayerRouterScreenHost>(context);
    platform::fireAndForget(
        RecordedHelper::onVideoClick(host, args.value(u"item"_qs).value<CourseRecordData>(),
                                     std::move(course), args.value(u"folderWiseCourse"_qs).toBool()),
        u"RecordedHelper.onVideoClick"_qs);
}

void VideoRouters::videoClick(QWidget* context, const QVariantMap& args) {
    auto card =
        nlohmann::ordered_json::parse(args.value(u"card"_qs).toString().toStdString(), nullptr, false);
    if (card.is_discarded() || !card.is_object()) card = nlohmann::ordered_json::object();
    auto host = std::make_shared<PlayerRouterScreenHost>(context);
    platform::fireAndForget(
        runLive(host, QPointer<QWidget>(context), std::move(card),
                args.value(u"folderWiseCourse"_qs).toBool(),
                args.value(u"fromNotificationHistory"_qs).toBool(),
                args.value(u"fromPushNotification"_qs).toBool(), args.value(u"closeOnFailure"_qs).toBool()),
        u"LiveVideoHelper.videoClick"_qs);
}

}  // namespace app
