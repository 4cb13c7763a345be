#include "platform/downloader/background_downloader.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUuid>

namespace platform {

struct BackgroundDownloader::Transfer {
    QNetworkReply* reply = nullptr;
    QFile* file = nullptr;
    qint64 offset = 0;
};

namespace {

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw DownloaderError(std::string("task table: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int value) {
        sqlite3_bind_int(m_statement, index, value);
        return *this;
    }
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)));
    }
    int integer(int column) const { return sqlite3_column_int(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

constexpr const char* kColumns =
    "task_id, url, file_name, saved_dir, status, progress, open_file_from_notification";

DownloadTask rowOf(const Statement& row) {
    return {row.text(0),        static_cast<DownloadTaskStatus>(row.integer(4)),
            row.integer(5),     row.text(1),
            row.text(2),        row.text(3),
            row.integer(6) != 0};
}

QString filePathOf(const DownloadTask& task) { return QDir(task.savedDir).filePath(task.filename); }

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace

BackgroundDownloader::BackgroundDownloader(const QString& databasePath, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    const QByteArray path = databasePath.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(databasePath);
    if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        throw DownloaderError("task table: " + error);
    }
    exec(
        "CREATE TABLE IF NOT EXISTS task (task_id TEXT PRIMARY KEY, url TEXT NOT NULL, file_name TEXT NOT "
        "NULL, "
        "saved_dir TEXT NOT NULL, status INTEGER NOT NULL, progress INTEGER NOT NULL, "
        "open_file_from_notification INTEGER NOT NULL)");
    m_callbackWorker.setMaxThreadCount(1);
}

BackgroundDownloader::~BackgroundDownloader() {
    for (auto& [id, transfer] : m_transfers) {
        transfer->reply->disconnect(this);
        transfer->reply->abort();
        delete transfer->file;
        delete transfer;
    }
    m_callbackWorker.waitForDone();
    sqlite3_close(m_db);
}

void BackgroundDownloader::exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw DownloaderError("task table: " + text);
    }
}

void BackgroundDownloader::registerCallback(Callback callback) { m_callback = std::move(callback); }

QString BackgroundDownloader::enqueue(const QString& url, const Headers& headers, const QString& savedDir,
                                      const QString& fileName, bool openFileFromNotification) {
    if (!QFileInfo(savedDir).isDir()) throw DownloaderError("no download folder: " + savedDir.toStdString());
    if (!isPlainFileName(fileName)) throw DownloaderError("not a file name: " + fileName.toStdString());
    const QUrl parsed(url);
    if (!parsed.isValid() ||
        (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http")))
        throw DownloaderError("not a web address: " + url.toStdString());
    const QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Statement insert(m_db,
                     "INSERT INTO task (task_id, url, file_name, saved_dir, status, progress, "
                     "open_file_from_notification) VALUES (?, ?, ?, ?, ?, 0, ?)");
    insert.bind(1, taskId).bind(2, url).bind(3, fileName).bind(4, QDir(savedDir).absolutePath());
    insert.bind(5, int(DownloadTaskStatus::enqueued)).bind(6, openFileFromNotification ? 1 : 0).step();
    m_headers[taskId] = headers;
    start(taskId, 0);
    return taskId;
}

std::vector<DownloadTask> BackgroundDownloader::loadTasks(const DownloadTaskFilter& filter) const {
    const QString sql = QStringLiteral("SELECT %1 FROM task ORDER BY rowid").arg(QLatin1String(kColumns));
    const QByteArray utf8 = sql.toUtf8();
    Statement rows(m_db, utf8.constData());
    std::vector<DownloadTask> tasks;
    while (rows.step()) {
        DownloadTask task = rowOf(rows);
        if (filter.openFileFromNotification &&
            task.openFileFromNotification != *filter.openFileFromNotification)
            continue;
        if (filter.excludeSegmentUrls && task.url.endsWith(QLatin1String(".ts"))) continue;
        tasks.push_back(std::move(task));
    }
    return tasks;
}

std::optional<DownloadTask> BackgroundDownloader::task(const QString& taskId) const {
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM task WHERE task_id = ?").arg(QLatin1String(kColumns)).toUtf8();
    Statement row(m_db, sql.constData());
    row.bind(1, taskId);
    if (!row.step()) return std::nullopt;
    return rowOf(row);
}

void BackgroundDownloader::start(const QString& taskId, qint64 offset) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row) return;
    auto file = std::make_unique<QFile>(filePathOf(*row));
    if (!file->open(offset > 0 ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        update(taskId, DownloadTaskStatus::failed, row->progress);
        return;
    }
    QNetworkRequest request{QUrl(row->url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (auto it = m_headers[taskId].cbegin(); it != m_headers[taskId].cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    if (offset > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
    auto* transfer = new Transfer{m_network->get(request), file.release(), offset};
    m_transfers[taskId] = transfer;
    update(taskId, DownloadTaskStatus::running, row->progress);

    QNetworkReply* reply = transfer->reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, taskId, transfer] {
        // A server that ignores the Range sends the whole file again: start it over.
        const int code = transfer->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (transfer->offset > 0 && code == 200) {
            transfer->file->resize(0);
            transfer->file->seek(0);
            transfer->offset = 0;
        }
        const QByteArray chunk = transfer->reply->readAll();
        if (transfer->file->write(chunk) != chunk.size()) {
            stop(taskId);
            update(taskId, DownloadTaskStatus::failed, 0);
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, taskId, transfer](qint64 received, qint64 total) {
                if (total <= 0) return;
                const int progress = int(((transfer->offset + received) * 100) / (transfer->offset + total));
                const std::optional<DownloadTask> current = task(taskId);
                if (current && progress != current->progress && progress < 100)
                    update(taskId, DownloadTaskStatus::running, progress);
            });
    connect(reply, &QNetworkReply::finished, this, [this, taskId] { finish(taskId); });
}

void BackgroundDownloader::finish(const QString& taskId) {
    const auto found = m_transfers.find(taskId);
    if (found == m_transfers.end()) return;
    Transfer* transfer = found->second;
    m_transfers.erase(found);
    QNetworkReply* reply = transfer->reply;
    if (reply->bytesAvailable() > 0) transfer->file->write(reply->readAll());
    const bool flushed = transfer->file->flush();
    transfer->file->close();
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && flushed && code >= 200 && code < 300;
    reply->deleteLater();
    delete transfer->file;
    delete transfer;
    const std::optional<DownloadTask> row = task(taskId);
    if (!row || row->status == DownloadTaskStatus::paused || row->status == DownloadTaskStatus::canceled)
        return;
    update(taskId, ok ? DownloadTaskStatus::complete : DownloadTaskStatus::failed, ok ? 100 : row->progress);
}

void BackgroundDownloader::stop(const QString& taskId) {
    const auto found = m_transfers.find(taskId);
    if (found == m_transfers.end()) return;
    Transfer* transfer = found->second;
    m_transfers.erase(found);
    transfer->reply->disconnect(this);
    transfer->reply->abort();
    transfer->reply->deleteLater();
    transfer->file->close();
    delete transfer->file;
    delete transfer;
}

void BackgroundDownloader::pause(const QString& taskId) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row || row->status != DownloadTaskStatus::running) return;
    stop(taskId);
    update(taskId, DownloadTaskStatus::paused, row->progress);
}

void BackgroundDownloader::resume(const QString& taskId) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row || (row->status != DownloadTaskStatus::paused && row->status != DownloadTaskStatus::failed))
        return;
    start(taskId, QFileInfo(filePathOf(*row)).size());
}

void BackgroundDownloader::remove(const QString& taskId, bool shouldDeleteContent) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row) return;
    stop(taskId);
    Statement erase(m_db, "DELETE FROM task WHERE task_id = ?");
    erase.bind(1, taskId).step();
    m_headers.erase(taskId);
    if (shouldDeleteContent) QFile::remove(filePathOf(*row));
}

void BackgroundDownloader::update(const QString& taskId, DownloadTaskStatus status, int progress) {
    Statement write(m_db, "UPDATE task SET status = ?, progress = ? WHERE task_id = ?");
    write.bind(1, int(status)).bind(2, progress).bind(3, taskId).step();
    if (!m_callback) return;
    Callback callback = m_callback;
    m_callbackWorker.start([callback, taskId, status, progress] { callback(taskId, int(status), progress); });
}

void BackgroundDownloader::flushCallbacks() { m_callbackWorker.waitForDone(); }

}  // namespace platform
