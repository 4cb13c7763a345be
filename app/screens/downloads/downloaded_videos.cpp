/*
 * Draws the videos holder's states as the views of DownloadedList. The constructor finds the
 * holder, subscribes, draws the current state and then starts a load, whose outcome arrives
 * through the same lambda.
 */
#include "app/screens/downloads/downloaded_videos.h"

#include "app/blocs/downloads/download_cubits.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The load keeps its holder alive: the root may go while it waits.
QCoro::Task<> keepAndLoadVideos(std::shared_ptr<DownloadedVideosCubit> holder) {
    co_await holder->loadDownloadedVideos();
}

}  // namespace

DownloadedVideos::DownloadedVideos(bool standAlone, const std::optional<QString>& heading, QWidget* parent)
    : DownloadedList(DownloadContentType::video, QString::fromLatin1(kEmpty), standAlone, heading, parent) {
    setObjectName(u"DownloadedVideos"_qs);
    // With no parent the lookup has to start at this widget itself.
    auto holder =
        platform::BlocProvider::lookup<DownloadedVideosCubit>(parent ? static_cast<QObject*>(parent) : this);
    auto show = [this](const DownloadedVideosState& state) {
        if (std::holds_alternative<VideosLoading>(state))
            showLoading();
        else if (const auto* error = std::get_if<VideosError>(&state))
            showError(error->message);
        else if (const auto* loaded = std::get_if<VideosLoaded>(&state))
            showLoaded(loaded->downloads, loaded->tasks);
        else
            showNothing();
    };
    // The order matters: listen first so that nothing the load emits is lost, then draw the
    // present state, and start the load last.
    m_subscription = holder->listen(show);
    show(holder->state());
    platform::fireAndForget(keepAndLoadVideos(holder), u"loading the downloaded videos"_qs);
}

}  // namespace app
