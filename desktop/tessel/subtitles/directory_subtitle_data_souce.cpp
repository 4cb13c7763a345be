/*
 * Lists the subtitle files beside a local video and makes one info for each. The search hands the
 * listing to a worker thread, awaits the sorted full paths and builds the infos from them after
 * the await. The same infos are stored and returned.
 */
#include "desktop/tessel/subtitles/directory_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <qcoro/qcorofuture.h>

namespace tessel {

namespace {

// The subtitle files among the folder's direct entries (hidden ones too), ordered by name.
QStringList subtitleFilesBeside(const QString& videoPath) {
    const QDir folder = QFileInfo(videoPath).dir();
    QStringList found;
    for (const QString& entry : folder.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (isSubtitle(QUrl::fromLocalFile(entry))) found.push_back(entry);
    }
    // QString's operator< compares UTF-16 code units: no locale, upper case first.
    std::stable_sort(found.begin(), found.end());
    // The folder is put in front only after sorting, so the names alone decide the order.
    for (QString& name : found) name = folder.filePath(name);
    return found;
}

}  // namespace

QCoro::Task<std::vector<SubtitleInfoPtr>> DirectorySubtitleDataSouce::searchSubtitle(
    std::optional<QUrl> fileURL) {
    // Cleared first, so a missing or non-local URL also ends with no stored infos.
    m_infos.clear();
    if (!fileURL || !fileURL->isLocalFile()) co_return std::vector<SubtitleInfoPtr>();
    const QString path = fileURL->toLocalFile();
    // The path is captured by value because the function runs on another thread.
    auto list = [path] { return subtitleFilesBeside(path); };
    QFuture<QStringList> listing = QtConcurrent::run(list);
    const QStringList files = co_await listing;
    std::vector<SubtitleInfoPtr> infos;
    for (const QString& file : files) infos.push_back(URLSubtitleInfo::make(QUrl::fromLocalFile(file)));
    m_infos = infos;
    co_return infos;
}

}  // namespace tessel
