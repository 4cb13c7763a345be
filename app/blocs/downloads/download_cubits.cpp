/*
 * Feeds the downloads screens with the saved PDFs and videos, each paired with the downloader's
 * current tasks. The load methods show a loading state, gather both lists, pause briefly and then
 * emit; the reload methods emit fresh lists at once. The last function registers the holders and
 * connects the reloads to the download helper's hooks.
 */
#include "app/blocs/downloads/download_cubits.h"

#include <chrono>
#include <exception>
#include <qcoro/qcorotimer.h>

#include <QPointer>

#include "platform/bloc/bloc_provider.h"
#include "platform/downloader/background_downloader.h"

namespace app {
namespace {

// Splits the tasks by two opposite filter flags: videos leave out segment URLs, while PDFs take
// the tasks whose file opens from the notification. Without a downloader the result is empty, so
// the saved files still list.
std::vector<platform::DownloadTask> tasksOf(bool videos) {
    platform::BackgroundDownloader* downloader = DownloadHelper::downloader();
    if (!downloader) return {};
    platform::DownloadTaskFilter filter;
    filter.openFileFromNotification = !videos;
    filter.excludeSegmentUrls = videos;
    return downloader->loadTasks(filter);
}

std::string failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace

// A failure is both shown and passed on: the error state goes out first, then the exception is
// rethrown to the awaiting caller. The video counterpart below ends normally after its error
// state.
QCoro::Task<> DownloadedPdfsCubit::loadDownloadedPdfs() {
    emit(PdfsLoading{});
    std::exception_ptr failure;
    PdfLoaded loaded;
    try {
        loaded.downloads = DownloadHelper::createPdfListForBuild();
        loaded.tasks = tasksOf(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        PdfsError error{failureText(failure)};
        emit(std::move(error));
        std::rethrow_exception(failure);
    }
    // The lists are read before this pause, so a change during the half second is not in the state
    // emitted after it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(500));
    emit(std::move(loaded));
}

void DownloadedPdfsCubit::reloadDownloadedPdfs() {
    PdfLoaded loaded{DownloadHelper::createPdfListForBuild(), tasksOf(false)};
    emit(std::move(loaded));
}

QCoro::Task<> DownloadedVideosCubit::loadDownloadedVideos() {
    emit(VideosLoading{});
    VideosLoaded loaded;
    try {
        loaded.downloads = DownloadHelper::createVideoListForBuild();
        loaded.tasks = tasksOf(true);
    } catch (...) {
        VideosError error{failureText(std::current_exception())};
        emit(std::move(error));
        co_return;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    emit(std::move(loaded));
}

void DownloadedVideosCubit::reloadDownloadedVideos() {
    VideosLoaded loaded{DownloadHelper::createVideoListForBuild(), tasksOf(true)};
    emit(std::move(loaded));
}

void DownloadProgressCubit::updateDownloadProgress(std::vector<platform::DownloadTask> tasks) {
    // Puts a different state between two updates, so an update with the same tasks as the last one
    // still counts as a change.
    emit(DownloadProgressInitial{});
    DownloadProgressUpdate update{std::move(tasks)};
    emit(std::move(update));
}

void DownloadCubits::provideInto(platform::BlocProvider& provider) {
    provider.provide<DownloadedPdfsCubit>();
    provider.provide<DownloadedVideosCubit>();
    provider.provide<DownloadProgressCubit>();
    provider.provide<DownloadTestCubit>();
    provider.provide<CourseWiseDownloadCubit>();
    // A removal during a list build shows in the holders that are on screen; one not made yet
    // loads the list when its screen first asks.
    QPointer<platform::BlocProvider> owner(&provider);
    // The hooks may outlive the provider; the QPointer turns null when it is destroyed, and they
    // then do nothing.
    DownloadHelper::setReloadHooks(
        [owner] {
            if (owner && owner->created<DownloadedPdfsCubit>())
                owner->get<DownloadedPdfsCubit>()->reloadDownloadedPdfs();
        },
        [owner] {
            if (owner && owner->created<DownloadedVideosCubit>())
                owner->get<DownloadedVideosCubit>()->reloadDownloadedVideos();
        });
}

}  // namespace app
