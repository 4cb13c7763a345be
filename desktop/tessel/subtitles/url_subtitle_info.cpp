#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include "desktop/tessel/subtitles/url_operations.h"

#include "platform/bloc/fire_and_forget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace tessel {

namespace {

// Main thread only.
int& automaticDownloads() {
    static int running = 0;
    return running;
}

// The parts of a subtitle file read on a worker thread; none when it cannot be read or parsed.
std::optional<std::vector<SubtitlePartPtr>> parseOffMainThread(const QByteArray& bytes) {
    try {
        TSSubtitle subtitle;
        subtitle.parse(bytes);
        return std::move(subtitle.parts);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> readOffMainThread(const QString& path) {
    try {
        return readLocalFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Moves a finished download into a folder of its own under the download folder, so that two
// downloads of the same name never meet. The new path, or none when the move failed.
std::optional<QString> keepDownload(const QString& from, const QString& fileName) {
    QTemporaryDir folder(downloadFolder() + QStringLiteral("/subtitle-XXXXXX"));
    if (!folder.isValid()) return std::nullopt;
    const QString to = folder.filePath(fileName);
    if (!QFile::rename(from, to) && !QFile::copy(from, to)) return std::nullopt;
    folder.setAutoRemove(false);
    return to;
}

}  // namespace

URLSubtitleInfo::URLSubtitleInfo(QString subtitleID, QString name, QUrl url, std::optional<QString> userAgent)
    : m_subtitleID(std::move(subtitleID)),
      m_name(std::move(name)),
      m_downloadURL(std::move(url)),
      m_userAgent(std::move(userAgent)) {}

std::shared_ptr<URLSubtitleInfo> URLSubtitleInfo::make(QString subtitleID, QString name, QUrl url,
                                                       std::optional<QString> userAgent) {
    std::shared_ptr<URLSubtitleInfo> info(
        new URLSubtitleInfo(std::move(subtitleID), std::move(name), std::move(url), std::move(userAgent)));
    if (!info->m_downloadURL.isLocalFile() && info->m_name.isEmpty() &&
        automaticDownloads() < kMaxAutomaticDownloads) {
        ++automaticDownloads();
        info->m_downloading = true;
        platform::fireAndForget(info->downloadNow(), QStringLiteral("subtitle download"));
    }
    return info;
}

std::shared_ptr<URLSubtitleInfo> URLSubtitleInfo::make(const QUrl& url) {
    return make(url.toString(QUrl::FullyEncoded), url.fileName(), url);
}

QCoro::Task<> URLSubtitleInfo::downloadNow() {
    // The download holds the info weakly: an info dropped meanwhile is not brought back.
    std::weak_ptr<URLSubtitleInfo> weak = weak_from_this();
    const QUrl url = m_downloadURL;
    const std::optional<QString> userAgent = m_userAgent;
    struct Release {
        ~Release() { --automaticDownloads(); }
    } release;
    auto completion = [weak](const QString& fileName, const QUrl& localFile) {
        std::shared_ptr<URLSubtitleInfo> self = weak.lock();
        if (!self) return;
        self->m_name = fileName;
        // The temporary file goes when the download ends; on a failed move the info keeps its
        // remote URL and fetches it when enabled.
        if (std::optional<QString> kept = keepDownload(localFile.toLocalFile(), fileName))
            self->m_downloadURL = QUrl::fromLocalFile(*kept);
    };
    co_await download(url, userAgent, completion);
    if (std::shared_ptr<URLSubtitleInfo> self = weak.lock()) self->m_downloading = false;
}

void URLSubtitleInfo::setEnabled(bool enabled) {
    m_isEnabled = enabled;
    if (!enabled || !parts.empty() || m_loading) return;
    m_loading = true;
    platform::fireAndForget(load(), QStringLiteral("subtitle load"));
}

QCoro::Task<> URLSubtitleInfo::load() {
    // Held for the whole load.
    std::shared_ptr<URLSubtitleInfo> self = shared_from_this();
    struct Done {
        URLSubtitleInfo* info;
        ~Done() { info->m_loading = false; }
    } done{this};
    std::optional<QByteArray> bytes;
    if (m_downloadURL.isLocalFile()) {
        const QString path = m_downloadURL.toLocalFile();
        auto read = [path] { return readOffMainThread(path); };
        QFuture<std::optional<QByteArray>> reading = QtConcurrent::run(read);
        bytes = co_await reading;
    } else {
        try {
            bytes = co_await data(m_downloadURL, m_userAgent);
        } catch (const std::exception&) {
        }
    }
    if (!bytes) co_return;
    const QByteArray file = std::move(*bytes);
    auto parse = [file] { return parseOffMainThread(file); };
    QFuture<std::optional<std::vector<SubtitlePartPtr>>> parsing = QtConcurrent::run(parse);
    std::optional<std::vector<SubtitlePartPtr>> loaded = co_await parsing;
    if (loaded) parts = std::move(*loaded);
}

}  // namespace tessel
