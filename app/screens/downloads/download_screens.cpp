/*
 * Turns download routes into screens, starts document exports and refreshes the download holders
 * after a progress report. An export runs as a coroutine that openRoute() does not wait for, and
 * its outcome comes back through the route's callback. refresh() finds the holders, reads the
 * downloader's tasks, and then updates the lists, the progress or both as asked.
 */
#include "app/screens/downloads/download_screens.h"

#include <QPointer>
#include <stdexcept>

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/export_service.h"
#include "app/screens/downloads/downloads.h"
#include "app/screens/downloads/my_image_viewer.h"
#include "app/screens/routes/downloads_routes.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/downloader/background_downloader.h"
#include "app/storage/download_helper.h"

namespace app {
namespace {

// The parameters are taken by value because the coroutine can go on after openRoute() has
// returned. The QPointer turns null if the widget is destroyed meanwhile.
QCoro::Task<> runExport(QPointer<QWidget> context, ExportService::Request request,
                        std::function<void(ContentExportOutcome)> finished) {
    ContentExportOutcome outcome = ContentExportOutcome::saved;
    try {
        co_await ExportService::exportToDevice(std::move(request), context);
    } catch (const UserCancelledExportException&) {
        outcome = ContentExportOutcome::cancelled;
    } catch (const std::exception&) {
        outcome = ContentExportOutcome::failed;
    }
    // Called outside the try block, so an exception from the callback is not taken for a failed
    // export.
    if (finished) finished(outcome);
}

}  // namespace

QWidget* makeScreen(const DownloadsRoute& route) {
    return new Downloads(route.initialIndex, route.group, route.title);
}

QWidget* makeScreen(const DownloadsScreenRoute& route) {
    return new Downloads(route.initialIndex, route.group, std::nullopt);
}

QWidget* makeScreen(const MyImageViewerRoute& route) { return new MyImageViewer(route.url, route.title); }

void openRoute(QWidget* context, const ExportToDeviceRoute& route) {
    ExportService::Request request;
    request.title = route.title;
    request.contentType = route.contentType;
    // An empty address leaves the request's field at its default.
    if (!route.url.isEmpty()) request.url = route.url;
    platform::fireAndForget(runExport(context, std::move(request), route.onFinished), u"document export"_qs);
}

QCoro::Task<> DownloadScreens::refresh(const QObject* from, DefaultHomeScreen::DownloadRefresh what) {
    using Refresh = DefaultHomeScreen::DownloadRefresh;
    // The holders are found before the first suspension and kept by shared pointers, so nothing
    // after a co_await touches `from`, which may be gone by then.
    std::shared_ptr<DownloadedVideosCubit> videos;
    std::shared_ptr<DownloadedPdfsCubit> pdfs;
    std::shared_ptr<DownloadProgressCubit> progress;
    try {
        videos = platform::BlocProvider::lookup<DownloadedVideosCubit>(from);
        pdfs = platform::BlocProvider::lookup<DownloadedPdfsCubit>(from);
        progress = platform::BlocProvider::lookup<DownloadProgressCubit>(from);
    } catch (const std::logic_error&) {
        co_return;  // a home shown without the app's root holds no download lists
    }
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    // Read before the lists load, so what is published at the end is the downloader's state as
    // this refresh began.
    std::vector<platform::DownloadTask> tasks =
        downloader ? downloader->loadTasks() : std::vector<platform::DownloadTask>{};
    if (what == Refresh::reloadListsQuietly) {
        videos->reloadDownloadedVideos();
        pdfs->reloadDownloadedPdfs();
        co_return;
    }
    if (what == Refresh::loadListsAndProgress) {
        co_await videos->loadDownloadedVideos();
        co_await pdfs->loadDownloadedPdfs();
    }
    // With no tasks nothing is published, and the holder keeps its last state.
    if (!tasks.empty()) progress->updateDownloadProgress(std::move(tasks));
}

}  // namespace app
