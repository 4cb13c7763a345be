#pragma once

#include <string>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/storage/download_helper.h"
#include "platform/bloc/cubit.h"

namespace platform {
class BlocProvider;
}

namespace app {

struct DownloadedPdfsInitial {
    bool operator==(const DownloadedPdfsInitial&) const = default;
};
struct PdfsLoading {
    bool operator==(const PdfsLoading&) const = default;
};
struct PdfLoaded {
    DownloadHelper::ListMap downloads;
    std::vector<platform::DownloadTask> tasks;
    bool operator==(const PdfLoaded&) const = default;
};
struct PdfsError {
    std::string message;
    bool operator==(const PdfsError&) const = default;
};
using DownloadedPdfsState = std::variant<DownloadedPdfsInitial, PdfsLoading, PdfLoaded, PdfsError>;

struct DownloadedVideosInitial {
    bool operator==(const DownloadedVideosInitial&) const = default;
};
struct VideosLoading {
    bool operator==(const VideosLoading&) const = default;
};
struct VideosLoaded {
    DownloadHelper::ListMap downloads;
    std::vector<platform::DownloadTask> tasks;
    bool operator==(const VideosLoaded&) const = default;
};
struct VideosError {
    std::string message;
    bool operator==(const VideosError&) const = default;
};
using DownloadedVideosState = std::variant<DownloadedVideosInitial, VideosLoading, VideosLoaded, VideosError>;

struct DownloadProgressInitial {
    bool operator==(const DownloadProgressInitial&) const = default;
};
struct DownloadProgressUpdate {
    std::vector<platform::DownloadTask> tasks;
    bool operator==(const DownloadProgressUpdate&) const = default;
};
using DownloadProgressState = std::variant<DownloadProgressInitial, DownloadProgressUpdate>;

// The downloaded PDFs: the list build paired with the PDF tasks.
class DownloadedPdfsCubit : public platform::Cubit<DownloadedPdfsState> {
public:
    DownloadedPdfsCubit() : Cubit(DownloadedPdfsInitial{}) {}
    // Loading, then after 500 ms the loaded lists; a failure shows as PdfsError and is passed on.
    QCoro::Task<> loadDownloadedPdfs();
    // The loaded lists at once, without a loading state.
    void reloadDownloadedPdfs();
};

// The downloaded videos, as the PDFs but after 300 ms; a failure ends at VideosError.
class DownloadedVideosCubit : public platform::Cubit<DownloadedVideosState> {
public:
    DownloadedVideosCubit() : Cubit(DownloadedVideosInitial{}) {}
    QCoro::Task<> loadDownloadedVideos();
    void reloadDownloadedVideos();
};

// Every task of the downloader, for the cards' live progress.
class DownloadProgressCubit : public platform::Cubit<DownloadProgressState> {
public:
    DownloadProgressCubit() : Cubit(DownloadProgressInitial{}) {}
    // Initial first, so that an equal task list still reaches the listeners.
    void updateDownloadProgress(std::vector<platform::DownloadTask> tasks);
};

struct DownloadTestInitial {
    bool operator==(const DownloadTestInitial&) const = default;
};
// Kept at the root with its first state; nothing makes it change.
class DownloadTestCubit : public platform::Cubit<DownloadTestInitial> {
public:
    DownloadTestCubit() : Cubit(DownloadTestInitial{}) {}
};

struct CourseWiseDownloadInitial {
    bool operator==(const CourseWiseDownloadInitial&) const = default;
};
// Kept at the root with its first state; nothing makes it change.
class CourseWiseDownloadCubit : public platform::Cubit<CourseWiseDownloadInitial> {
public:
    CourseWiseDownloadCubit() : Cubit(CourseWiseDownloadInitial{}) {}
};

// The download state holders at the app's root.
class DownloadCubits {
public:
    DownloadCubits() = delete;
    // Adds the five holders to `provider` and points the list builds' reloads at its two list
    // holders (a reload does nothing once the provider is gone or before a holder is made).
    static void provideInto(platform::BlocProvider& provider);
};

}  // namespace app
