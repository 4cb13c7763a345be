/*
 * Downloads files over HTTP and records each step in an SQLite table, which is the lasting truth
 * about a task, while m_transfers holds just the live network replies and open files. enqueue()
 * inserts a row and resume() measures the file on disk; both then go through start(), which wires
 * the reply's signals. Data flows from the reply into the file, and a transfer ends either in
 * finish(), when the reply is done, or in stop(), when it is cut short. Status changes after the
 * insert pass through update(), which writes the row first and then queues the callback.
 */
#include "platform/downloader/background_downloader.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUuid>

namespace platform {

// One live download. The reply is a child of the network manager, but the file and this struct are
// owned by hand: finish(), stop() and the destructor delete them.
struct BackgroundDownloader::Transfer {
    QNetworkReply* reply = nullptr;
    QFile* file = nullptr;
    // Bytes already on disk when the request was sent; back to 0 if the server sends the whole
    // file instead of the rest.
    qint64 offset = 0;
};

namespace {

// Owns one prepared statement and finalizes it at the end of its scope. Parameters are numbered
// from 1 and result columns from 0, as in SQLite itself.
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
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone when this
        // returns and the statement runs later.
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, int value) {
        sqlite3_bind_int(m_statement, index, value);
        return *this;
    }
    // True while a row is ready to read. Statements that give no rows, such as INSERT or UPDATE,
    // run on this one call and return false.
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)));
    }
    int integer(int column) const { return sqlite3_column_int(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// rowOf() reads these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns =
    "task_id, url, file_name, saved_dir, status, progress, open_file_from_notification, error";

// The fields follow the order of DownloadTask, not of the query: status and progress are columns 4
// and 5 but come second and third here.
DownloadTask rowOf(const Statement& row) {
    return {row.text(0),         static_cast<DownloadTaskStatus>(row.integer(4)),
            row.integer(5),      row.text(1),
            row.text(2),         row.text(3),
            row.integer(6) != 0, row.text(7)};
}

// Packs the headers into one JSON object for the row, so that a resume in a later run can send
// them again; headersOf() is the way back.
QString headersText(const BackgroundDownloader::Headers& headers) {
    QJsonObject object;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

BackgroundDownloader::Headers headersOf(const QString& text) {
    BackgroundDownloader::Headers headers;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        headers.insert(it.key(), it.value().toString());
    return headers;
}

// What went wrong with a transfer, said so a student can act on it.
QString failureText(const QNetworkReply& reply, int code) {
    // The HTTP status is tested first, as Qt reports a 404 as an error as well. Without any HTTP
    // answer the code is 0 and the network error decides.
    if (code >= 400) return QStringLiteral("The server refused the file (HTTP status %1).").arg(code);
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) return QStringLiteral("The server sent no file.");
    // Qt numbers its connection and proxy errors below ContentAccessDenied, so a refused
    // connection or an unknown host ends here.
    if (error < QNetworkReply::ContentAccessDenied)
        return QStringLiteral("The connection to the server failed. Check your connection and try again.");
    return QStringLiteral("The download failed.");
}

QString filePathOf(const DownloadTask& task) { return QDir(task.savedDir).filePath(task.filename); }

// Keeps the file inside its folder: a name with a slash of either kind, or one that is itself a
// step such as "..", is turned down. Dots within a name are fine, as in "week..1.pdf".
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace

BackgroundDownloader::BackgroundDownloader(const QString& databasePath, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {
    const QByteArray path = databasePath.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(databasePath);
    if (sqlite3_open(path.constData(), &m_db) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; the message is copied out of it
        // before it is closed.
        const std::string error = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        throw DownloaderError("task table: " + error);
    }
    // Another connection to the table (a second instance starting, a list being built) holds its
    // lock for moments only: wait for it rather than failing at once.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The statements live inside the try block, so they are finalized before the handler closes
    // the connection; sqlite3_close refuses to close while one is still open.
    try {
        exec(
            "CREATE TABLE IF NOT EXISTS task (task_id TEXT PRIMARY KEY, url TEXT NOT NULL, file_name TEXT "
            "NOT NULL, saved_dir TEXT NOT NULL, status INTEGER NOT NULL, progress INTEGER NOT NULL, "
            "open_file_from_notification INTEGER NOT NULL, error TEXT NOT NULL DEFAULT '', "
            "headers TEXT NOT NULL DEFAULT '')");
        // No transfer outlives its run: what was on its way when the program ended waits to be resumed.
        Statement cut(m_db, "SELECT task_id FROM task WHERE status IN (?, ?) ORDER BY rowid");
        // The ids are collected before the update below, since afterwards these rows look the same
        // as those the user paused.
        cut.bind(1, int(DownloadTaskStatus::enqueued)).bind(2, int(DownloadTaskStatus::running));
        while (cut.step()) m_interrupted.push_back(cut.text(0));
        Statement park(m_db, "UPDATE task SET status = ? WHERE status IN (?, ?)");
        park.bind(1, int(DownloadTaskStatus::paused)).bind(2, int(DownloadTaskStatus::enqueued));
        park.bind(3, int(DownloadTaskStatus::running)).step();
    } catch (...) {
        // No destructor runs for a constructor that throws: the connection closes here.
        sqlite3_close(m_db);
        throw;
    }
    // A single thread is what keeps the reports in order and one at a time.
    m_callbackWorker.setMaxThreadCount(1);
}

BackgroundDownloader::~BackgroundDownloader() {
    for (auto& [id, transfer] : m_transfers) {
        // abort() emits finished at once; still connected, it would run finish(), which erases
        // from the map this loop is walking.
        transfer->reply->disconnect(this);
        transfer->reply->abort();
        delete transfer->file;
        delete transfer;
    }
    // Rows of cut transfers stay as running, which is how the next run recognises them. Reports
    // already queued are still delivered here before the members go away.
    m_callbackWorker.waitForDone();
    sqlite3_close(m_db);
}

void BackgroundDownloader::exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free(), because SQLite allocated the message and the exception
        // must outlive it.
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw DownloaderError("task table: " + text);
    }
}

// Reports already queued keep the callback they were made with, as update() copies it into each
// one.
void BackgroundDownloader::registerCallback(Callback callback) { m_callback = std::move(callback); }

QString BackgroundDownloader::enqueue(const QString& url, const Headers& headers, const QString& savedDir,
                                      const QString& fileName, bool openFileFromNotification) {
    // Said to the student as they stand; a link may carry a token, so none is repeated.
    if (!QFileInfo(savedDir).isDir()) throw DownloaderError("The download folder does not exist.");
    if (!isPlainFileName(fileName)) throw DownloaderError("The file name cannot be used.");
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http")))
        throw DownloaderError("The download link is not a web address.");
    const QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString folder = QDir(savedDir).absolutePath();
    // The row must exist before start(), which reads the URL, path and headers back from it. From
    // here on, a file that cannot be opened shows as a failed task, not as an exception.
    Statement insert(m_db,
                     "INSERT INTO task (task_id, url, file_name, saved_dir, status, progress, "
                     "open_file_from_notification, headers) VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
    insert.bind(1, taskId).bind(2, url).bind(3, freeFileName(folder, fileName)).bind(4, folder);
    insert.bind(5, int(DownloadTaskStatus::enqueued)).bind(6, openFileFromNotification ? 1 : 0);
    insert.bind(7, headersText(headers)).step();
    start(taskId, 0);
    return taskId;
}

QString BackgroundDownloader::freeFileName(const QString& folder, const QString& fileName) const {
    const QDir dir(folder);
    // Only the last dot counts, and not one in first place: "notes.pdf" gives "notes (2).pdf",
    // "a.tar.gz" gives "a.tar (2).gz" and ".env" gives ".env (2)".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? fileName : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
        Statement row(m_db, "SELECT 1 FROM task WHERE saved_dir = ? AND file_name = ?");
        row.bind(1, folder).bind(2, name);
        // Both places are checked: a task may own a name whose file is missing, and the folder may
        // hold files that no task knows.
        if (!row.step() && !QFileInfo::exists(dir.filePath(name))) return name;
    }
}

std::vector<DownloadTask> BackgroundDownloader::loadTasks(const DownloadTaskFilter& filter) const {
    const QString sql = QStringLiteral("SELECT %1 FROM task ORDER BY rowid").arg(QLatin1String(kColumns));
    const QByteArray utf8 = sql.toUtf8();
    Statement rows(m_db, utf8.constData());
    std::vector<DownloadTask> tasks;
    while (rows.step()) {
        DownloadTask task = rowOf(rows);
        // An unset flag lets both kinds through.
        if (filter.openFileFromNotification &&
            task.openFileFromNotification != *filter.openFileFromNotification)
            continue;
        // Compares the end of the whole URL text, so "a/seg1.ts" is left out while "a/seg1.ts?k=1"
        // stays.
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

// Begins or continues a transfer; the caller makes sure that none is live for this task. An offset
// of 0 empties the file, a larger one appends to it and must equal its size.
void BackgroundDownloader::start(const QString& taskId, qint64 offset) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row) return;
    auto file = std::make_unique<QFile>(filePathOf(*row));
    if (!file->open(offset > 0 ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        update(taskId, DownloadTaskStatus::failed, row->progress,
               QStringLiteral("The file could not be written: ") + file->errorString());
        return;
    }
    QNetworkRequest request{QUrl(row->url)};
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    Statement stored(m_db, "SELECT headers FROM task WHERE task_id = ?");
    stored.bind(1, taskId);
    const Headers headers = stored.step() ? headersOf(stored.text(0)) : Headers();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // With 600 bytes on disk this asks for "bytes=600-", the rest of the file from byte 600 on.
    if (offset > 0) request.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + "-");
    auto* transfer = new Transfer{m_network->get(request), file.release(), offset};
    // This would overwrite, and so leak, a live entry. enqueue() comes with a new id and resume()
    // with a paused or failed task, so there is none.
    m_transfers[taskId] = transfer;
    // Keeps the old percentage, so a resumed task does not fall back to 0, and clears the last
    // failure through the empty default error.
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
            // The text is taken first because stop() deletes the file and the transfer; neither
            // may be touched after it.
            const QString why =
                QStringLiteral("The file could not be written: ") + transfer->file->errorString();
            stop(taskId);
            update(taskId, DownloadTaskStatus::failed, 0, why);
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, taskId, transfer](qint64 received, qint64 total) {
                // Without a known length there is no percentage, and the row keeps its old one.
                if (total <= 0) return;
                // A resumed reply counts only its own bytes, so the offset is added to both sides:
                // with 600 on disk and 100 of 400 received, 700 * 100 / 1000 gives 70.
                const int progress = int(((transfer->offset + received) * 100) / (transfer->offset + total));
                const std::optional<DownloadTask> current = task(taskId);
                // Writes and reports only when the whole percentage changes. 100 is left to
                // finish(), which alone knows whether the file is good.
                if (current && progress != current->progress && progress < 100)
                    update(taskId, DownloadTaskStatus::running, progress);
            });
    connect(reply, &QNetworkReply::finished, this, [this, taskId] { finish(taskId); });
}

// Runs when the reply ends by itself, well or badly. Taking the entry out of the map first makes
// this the sole owner of the transfer.
void BackgroundDownloader::finish(const QString& taskId) {
    const auto found = m_transfers.find(taskId);
    if (found == m_transfers.end()) return;
    Transfer* transfer = found->second;
    m_transfers.erase(found);
    QNetworkReply* reply = transfer->reply;
    if (reply->bytesAvailable() > 0) transfer->file->write(reply->readAll());
    // Flushed by hand before close(), which gives no result, so that a full disk is noticed; the
    // error text is also read before close() resets it.
    const bool flushed = transfer->file->flush();
    const QString writeError = transfer->file->errorString();
    transfer->file->close();
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && flushed && code >= 200 && code < 300;
    // A failed write is named ahead of any network error.
    const QString why = ok        ? QString()
                        : flushed ? failureText(*reply, code)
                                  : QStringLiteral("The file could not be written: ") + writeError;
    reply->deleteLater();
    delete transfer->file;
    delete transfer;
    // Read afresh: a task removed meanwhile gets no update, and a paused or canceled one keeps its
    // status.
    const std::optional<DownloadTask> row = task(taskId);
    if (!row || row->status == DownloadTaskStatus::paused || row->status == DownloadTaskStatus::canceled)
        return;
    update(taskId, ok ? DownloadTaskStatus::complete : DownloadTaskStatus::failed, ok ? 100 : row->progress,
           why);
}

// Cuts a live transfer short without touching its row, and does nothing when there is none.
// Disconnecting before abort() keeps its finished signal from reaching finish(). Bytes already
// written stay in the file for a later resume.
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
    // The size on disk, not the stored percentage, says where to go on; a missing file has size 0
    // and starts from the beginning.
    start(taskId, QFileInfo(filePathOf(*row)).size());
}

void BackgroundDownloader::resumeInterrupted() {
    std::vector<QString> interrupted;
    // Emptied before the loop, so a second call does nothing. resume() checks each row again and
    // skips tasks that were removed or already carried on.
    interrupted.swap(m_interrupted);
    for (const QString& taskId : interrupted) resume(taskId);
}

void BackgroundDownloader::remove(const QString& taskId, bool shouldDeleteContent) {
    const std::optional<DownloadTask> row = task(taskId);
    if (!row) return;
    // The transfer ends before its row and file go, so nothing writes to them afterwards. The path
    // comes from the copy of the row read above.
    stop(taskId);
    Statement erase(m_db, "DELETE FROM task WHERE task_id = ?");
    erase.bind(1, taskId).step();
    if (shouldDeleteContent) QFile::remove(filePathOf(*row));
}

void BackgroundDownloader::update(const QString& taskId, DownloadTaskStatus status, int progress,
                                  const QString& error) {
    Statement write(m_db, "UPDATE task SET status = ?, progress = ?, error = ? WHERE task_id = ?");
    write.bind(1, int(status)).bind(2, progress).bind(3, error).bind(4, taskId).step();
    if (!m_callback) return;
    // The worker gets its own copies and never reads this object's members, so registerCallback()
    // can run meanwhile.
    Callback callback = m_callback;
    m_callbackWorker.start([callback, taskId, status, progress] { callback(taskId, int(status), progress); });
}

// Must not be called from the callback itself, which would then wait for its own end.
void BackgroundDownloader::flushCallbacks() { m_callbackWorker.waitForDone(); }

}  // namespace platform
