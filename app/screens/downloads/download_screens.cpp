#include "app/screens/downloads/download_screens.h"

#include <QPointer>
#include <stdexcept>

#include "app/blocs/downloads/download_cubits.h"
#include "app/helpers/export_service.h"
#include "app/screens/course/course_content_helper.h"
#include "app/screens/downloads/downloads.h"
#include "app/screens/downloads/my_image_viewer.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/downloader/background_downloader.h"

namespace app {
namespace {

QWidget* makeDownloads(const QVariantMap& args) {
    const int tab = args.value(u"initialIndex"_qs, args.value(u"tab"_qs, 0)).toInt();
    std::optional<CourseWiseDownloadData> group;
    if (args.value(u"group"_qs).canConvert<CourseWiseDownloadData>())
        group = args.value(u"group"_qs).value<CourseWiseDownloadData>();
    std::optional<QString> title;
    if (args.contains(u"title"_qs)) title = args.value(u"title"_qs).toString();
    return new Downloads(tab, std::move(group), title);
}

QCoro::Task<> runExport(QPointer<QWidget> context, ExportService::Request request,
                        ContentExportFinished finished) {
    ContentExportOutcome outcome = ContentExportOutcome::saved;
    try {
        co_await ExportService::exportToDevice(std::move(request), context);
    } catch (const UserCancelledExportException&) {
        outcome = ContentExportOutcome::cancelled;
    } catch (const std::exception&) {
        outcome = ContentExportOutcome::failed;
    }
    if (finished.call) finished.call(outcome);
}

}  // namespace

void DownloadScreens::exportToDevice(QWidget* context, const QVariantMap& args) {
    ExportService::Request request;
    request.title = args.value(u"name"_qs).toString();
    const QString type = args.value(u"contentType"_qs).toString();
    request.contentType = type == u"video"_qs ? DownloadContentType::video
                          : type == u"pdf"_qs ? DownloadContentType::pdf
                                              : DownloadContentType::others;
    if (const QString url = args.value(u"url"_qs).toString(); !url.isEmpty()) request.url = url;
    const auto finished = args.value(u"onFinished"_qs).value<ContentExportFinished>();
    platform::fireAndForget(runExport(context, std::move(request), finished), u"document export"_qs);
}

void DownloadScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"Downloads"_qs, makeDownloads);
    table.insert(u"MyImageViewer"_qs, [](const QVariantMap& args) -> QWidget* {
        return new MyImageViewer(args.value(u"url"_qs).toString(), args.value(u"title"_qs).toString());
    });
    table.insert(u"DownloadsScreen"_qs, [](const QVariantMap& args) {
        QVariantMap untitled = args;
        untitled.remove(u"title"_qs);
        return makeDownloads(untitled);
    });
}

QCoro::Task<> DownloadScreens::refresh(const QObject* from, DefaultHomeScreen::DownloadRefresh what) {
    using Refresh = DefaultHomeScreen::DownloadRefresh;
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
    if (!tasks.empty()) progress->updateDownloadProgress(std::move(tasks));
}

}  // namespace app
