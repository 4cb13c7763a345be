/*
 * Keeps typed key-value preferences in an SQLite table and answers reads from a map filled when
 * the store opens. Opening prepares the file, sets up the connection and loads the rows; a damaged
 * file is renamed and an empty one takes its place. Ordinary writes wait for the background queue
 * to drain, then change the table and after it the map, while background writes change the map
 * first and leave the row to a writer thread. The connection is opened without a mutex, so that
 * waiting is what keeps two threads off it. Chosen texts can move to a vault, leaving marker rows
 * behind.
 */
#include "platform/prefs/preferences_store.h"

#include "platform/prefs/secret_vault.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Stored in the `kind` column; the numbers are part of the file format.
// An older build leaves a row of a kind it does not know out, so a vault's row reads as absent there.
enum class Kind : int { Text = 1, Integer = 2, Double = 3, Flag = 4, TextList = 5, InVault = 6 };

// The file opened but is not a store we can read (not a database, or damaged).
struct BrokenFile {
    // A copy of SQLite's message, since open() closes the connection before it uses the text.
    QString reason;
};

// Extended result codes carry the primary code in their low byte, so the mask lets every variant
// match. SQLITE_CORRUPT_VTAB, for instance, is 267, and 267 & 0xff gives 11, which is
// SQLITE_CORRUPT.
bool isBrokenFileCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// JSON quoting keeps items with commas, quotes or line breaks apart. An empty list becomes [], so
// it loads back as a present, empty list and not as a missing key.
QByteArray encodeList(const QStringList& list) {
    return QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact);
}

// All or nothing: ["a","b"] gives two items, while ["a",1] or a JSON object gives nullopt, and
// loadAll then leaves the key out of the map.
std::optional<QStringList> decodeList(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : doc.array()) {
        if (!item.isString()) return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

// The session token is kept in this file: only its owner may read it, and SQLite gives the
// -wal and -shm files the permissions of the main file.
void prepareOwnerOnlyFile(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw PreferencesError("cannot create the preferences folder " + folder.toStdString());
        // Applies to a folder created just now; one that already existed keeps its permissions.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray native = QFile::encodeName(path);
    // Creating the file here, before SQLite does, fixes its mode from the start. The mode argument
    // counts only on creation, so a file that already exists needs the fchmod below. SQLite takes
    // the resulting empty file for a new database.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw PreferencesError("cannot open the preferences file " + path.toStdString() + ": " +
                               std::strerror(errno));
    ::fchmod(fd, 0600);
    ::close(fd);
}

}  // namespace

PreferencesStore::PreferencesStore(QString path) : m_path(std::move(path)) {}

// The writer uses m_db and m_upsert, so it must be joined before closeDatabase. It is joinable
// only if setInBackground has run.
PreferencesStore::~PreferencesStore() {
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_queueLock);
            // Set under the lock so that the writer cannot miss the change between testing its
            // condition and going to sleep.
            m_stopping = true;
        }
        m_queueChanged.notify_all();
        // The writer empties its queue before it stops: what was handed over reaches the disk.
        m_writer.join();
    }
    closeDatabase();
}

// The map takes the value first, so a read straight after this call sees it. The queue gets its
// own copy, which leaves m_values untouched by the writer thread.
void PreferencesStore::setInBackground(const QString& key, Value value) {
    m_values[key] = value;
    {
        std::lock_guard lock(m_queueLock);
        m_queue.emplace_back(key, std::move(value));
    }
    m_queueChanged.notify_all();
    // The thread starts with the first background write. The notification above may come before it
    // exists, which loses nothing because the writer tests the queue before it sleeps.
    if (!m_writer.joinable()) m_writer = std::thread([this] { writeInBackground(); });
}

void PreferencesStore::writeInBackground() {
    std::unique_lock lock(m_queueLock);
    for (;;) {
        // One condition variable serves both directions: it wakes the writer for new work and
        // wakes waitForBackgroundWrites when a row is done. The predicates sort out which wake-up
        // concerns whom.
        m_queueChanged.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and everything is written
        std::pair<QString, Value> next = std::move(m_queue.front());
        m_queue.pop_front();
        // The entry has left the queue but is not on disk yet. Without this flag an empty queue
        // would look finished, and the owner's thread could use the connection during the write.
        m_writing = true;
        // The lock must be free during the write: the owner can go on queueing, and writeRow takes
        // the same non-recursive mutex through fail() when it goes wrong.
        lock.unlock();
        writeRow(next.first, next.second);
        next = {};  // a list's text is freed here, not on the owner's thread
        lock.lock();
        m_writing = false;
        m_queueChanged.notify_all();
    }
}

void PreferencesStore::waitForBackgroundWrites() {
    std::unique_lock lock(m_queueLock);
    // Returns at once when nothing was ever queued. A row that failed also counts as done, so
    // callers learn of that failure from lastError() and not from here.
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

// Only BrokenFile leads to a replacement. A PreferencesError, such as one for a locked file or a
// refused permission, passes straight to the caller and the file stays in place.
PreferencesStore::OpenResult PreferencesStore::open(const QString& path) {
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(path));
    prepareOwnerOnlyFile(path);
    try {
        store->openDatabase(path);
        store->loadAll();
        return {std::move(store), {}};
    } catch (const BrokenFile& broken) {
        // The old connection has to let go of the file and its journals before they are renamed or
        // removed, and openDatabase needs the handles free for the second attempt.
        store->closeDatabase();
        store->m_values.clear();
        const QString aside =
            path + ".broken-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss-zzz");
        // QFile::rename does not overwrite an existing file, so a broken copy set aside earlier is
        // kept.
        if (!QFile::rename(path, aside))
            throw PreferencesError("the preferences file " + path.toStdString() +
                                   " is unreadable and cannot be moved aside");
        // Journal files of the broken database must not be replayed into the fresh one.
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
        prepareOwnerOnlyFile(path);
        try {
            store->openDatabase(path);
            store->loadAll();
        } catch (const BrokenFile& again) {
            throw PreferencesError("cannot create a fresh preferences file at " + path.toStdString() + ": " +
                                   again.reason.toStdString());
        }
        return {std::move(store), QStringLiteral("The preferences file %1 could not be read (%2); "
                                                 "it was moved to %3 and an empty store was created.")
                                      .arg(path, broken.reason, aside)};
    }
}

// There is no file to prepare and no row to load, since an in-memory database starts empty. SQLite
// keeps its own journal mode for such a database, so the WAL setting has no effect on it.
std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory() {
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(QStringLiteral(":memory:")));
    try {
        store->openDatabase(QStringLiteral(":memory:"));
    } catch (const BrokenFile& broken) {
        throw PreferencesError(broken.reason.toStdString());
    }
    return store;
}

// Sets up m_db and both prepared statements. On a PreferencesError everything is closed again; on
// BrokenFile the connection stays open, for open() or the destructor to close.
void PreferencesStore::openDatabase(const QString& file) {
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the error text and
        // must still be closed; it is null only when memory for it ran out.
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString("out of memory");
        closeDatabase();
        throw PreferencesError("cannot open the preferences database " + file.toStdString() + ": " +
                               reason.toStdString());
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A lock held by another connection is retried for up to 2000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(m_db, 2000);
    // The first statements read the file header, so a file that is not a database fails here.
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        // Each commit reaches the disk before the write is reported done.
        "PRAGMA synchronous=FULL",
        // A value that leaves the file (a token moved to the keyring) leaves no copy in free pages.
        "PRAGMA secure_delete=ON",
        // One statement on two lines: the parentheses tell clang the joined literals are meant.
        ("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
         "value) WITHOUT ROWID"),
    };
    for (const char* sql : setup) {
        char* message = nullptr;
        const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            // The text is copied before sqlite3_free releases it. The message can be null, in
            // which case the general text for the code stands in.
            const QString reason = QString::fromUtf8(message ? message : sqlite3_errstr(code));
            sqlite3_free(message);
            if (isBrokenFileCode(code)) throw BrokenFile{reason};
            closeDatabase();
            throw PreferencesError("cannot prepare the preferences database " + file.toStdString() + ": " +
                                   reason.toStdString());
        }
    }
    // If the second statement fails to prepare, the first already exists; closeDatabase finalizes
    // whichever were made.
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        closeDatabase();
        throw PreferencesError("cannot prepare the preferences statements: " + reason.toStdString());
    }
}

// Can be called repeatedly and on a half-opened store: finalizing null does nothing, and the
// pointers are cleared. The statements go first because sqlite3_close_v2 keeps a connection alive
// while any remain.
void PreferencesStore::closeDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void PreferencesStore::loadAll() {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    // A failed prepare skips the loop and lands in the error check after it, with select still
    // null, which sqlite3_finalize accepts.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code != SQLITE_ROW) break;
        const QString key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                              sqlite3_column_bytes(select, 0));
        const auto text = [&] {
            return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                              sqlite3_column_bytes(select, 2));
        };
        // A row of an unknown kind (a newer build's, or damaged) is left out rather than guessed at.
        switch (static_cast<Kind>(sqlite3_column_int(select, 1))) {
            case Kind::Text:
                m_values[key] = QString::fromUtf8(text());
                break;
            case Kind::Integer:
                m_values[key] = static_cast<qint64>(sqlite3_column_int64(select, 2));
                break;
            case Kind::Double:
                m_values[key] = sqlite3_column_double(select, 2);
                break;
            case Kind::Flag:
                m_values[key] = sqlite3_column_int(select, 2) != 0;
                break;
            case Kind::TextList:
                // A list that does not decode is skipped and its row left as it is; the other rows
                // still load.
                if (auto list = decodeList(text())) m_values[key] = std::move(*list);
                break;
            case Kind::InVault:
                // The key gets no entry in m_values, so it reads as absent until keepSecretsIn
                // fetches the text from the vault.
                m_inVault.insert(key);
                break;
        }
    }
    // Read before the finalize call, while the connection's message still belongs to the step that
    // ended the loop.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        if (isBrokenFileCode(code)) throw BrokenFile{reason};
        throw PreferencesError("cannot read the preferences database: " + reason.toStdString());
    }
}

// Called from the owner's thread and from the writer, hence the lock around m_lastError. Callers
// must not hold m_queueLock, and must make no other SQLite call that could replace the message
// first.
void PreferencesStore::fail(const char* what) {
    const QString error = QString::fromUtf8(what) + ": " + QString::fromUtf8(sqlite3_errmsg(m_db));
    std::lock_guard lock(m_queueLock);
    m_lastError = error;
}

QString PreferencesStore::lastError() const {
    std::lock_guard lock(m_queueLock);
    return m_lastError;
}

bool PreferencesStore::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail(sql);
    return false;
}

// Inserts or replaces one row, without touching m_values. Outside a BEGIN the statement commits by
// itself, which is how set() and the writer use it; within writeAll it joins the open transaction.
bool PreferencesStore::writeRow(const QString& key, const Value& value, bool inVault) {
    const QByteArray keyText = key.toUtf8();
    sqlite3_reset(m_upsert);
    // The statement is reused, so bindings from the previous row are dropped before new ones are
    // set.
    sqlite3_clear_bindings(m_upsert);
    sqlite3_bind_text(m_upsert, 1, keyText.constData(), static_cast<int>(keyText.size()), SQLITE_TRANSIENT);
    if (inVault) {
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::InVault));
        // The file gets only the marker kind and a null; the text itself is already in the vault
        // by now.
        sqlite3_bind_null(m_upsert, 3);
        const int code = sqlite3_step(m_upsert);
        sqlite3_reset(m_upsert);
        if (code == SQLITE_DONE) return true;
        fail("write");
        return false;
    }
    // Declared outside the visitor because SQLITE_STATIC makes SQLite read these bytes in place:
    // they must live until the step below has run.
    QByteArray text;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Text));
                text = v.toUtf8();
            } else if constexpr (std::is_same_v<T, qint64>) {
                sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Integer));
                sqlite3_bind_int64(m_upsert, 3, v);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Double));
                // The value column has no declared type, so SQLite applies no conversion: 3.0
                // stays a real number and does not turn into an integer.
                sqlite3_bind_double(m_upsert, 3, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Flag));
                sqlite3_bind_int(m_upsert, 3, v ? 1 : 0);
            } else {
                sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::TextList));
                text = encodeList(v);
            }
        },
        value);
    if (std::holds_alternative<QString>(value) || std::holds_alternative<QStringList>(value))
        sqlite3_bind_text(m_upsert, 3, text.constData(), static_cast<int>(text.size()), SQLITE_STATIC);
    const int code = sqlite3_step(m_upsert);
    // Resetting releases the statement for its next use and leaves the failed step's error on the
    // connection, where fail() picks it up.
    sqlite3_reset(m_upsert);
    if (code == SQLITE_DONE) return true;
    fail("write");
    return false;
}

// A secret key takes the route through writeAll, which offers its text to the vault. For other
// keys the map changes only after the row is committed, so a failed write leaves the old value
// readable.
bool PreferencesStore::set(const QString& key, const Value& value) {
    if (isSecret(key)) return setAll({{key, value}});
    waitForBackgroundWrites();
    if (!writeRow(key, value)) return false;
    m_values[key] = value;
    return true;
}

// Deleting an absent key also ends in SQLITE_DONE, so it returns true.
bool PreferencesStore::remove(const QString& key) {
    waitForBackgroundWrites();
    const QByteArray keyText = key.toUtf8();
    sqlite3_reset(m_delete);
    sqlite3_bind_text(m_delete, 1, keyText.constData(), static_cast<int>(keyText.size()), SQLITE_STATIC);
    const int code = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    if (code != SQLITE_DONE) {
        fail("remove");
        return false;
    }
    m_values.erase(key);
    // The erase returns 1 only for a key marked as held by the vault; for other keys the vault is
    // not asked.
    if (m_inVault.erase(key) && m_vault) m_vault->remove(vaultKey(key));
    return true;
}

// Serves setAll, replaceAll and clear. Order matters: vault texts first, then the rows in one
// transaction, and the map and the vault's leftovers only after COMMIT.
bool PreferencesStore::writeAll(const Entries& entries, bool clearFirst) {
    waitForBackgroundWrites();
    // The vault first: its row in the file goes in only once the vault holds the value.
    std::set<QString> vaulted;
    for (const auto& [key, value] : entries) {
        const QString* text = std::get_if<QString>(&value);
        // Only texts of secret keys are offered to the vault. One it refuses is missing from
        // `vaulted`, so writeRow below stores it in the file as an ordinary text row.
        if (text && isSecret(key) && m_vault->write(vaultKey(key), *text)) vaulted.insert(key);
    }
    // Takes the write lock at the start, so a competing writer is met here, before any row has
    // changed.
    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = !clearFirst || exec("DELETE FROM prefs");
    for (auto it = entries.begin(); ok && it != entries.end(); ++it)
        ok = writeRow(it->first, it->second, vaulted.count(it->first) != 0);
    if (!ok || !exec("COMMIT")) {
        // ROLLBACK can fail in turn, for example when SQLite has already rolled back by itself,
        // and exec would then overwrite the message. The first error is saved and put back.
        const QString error = lastError();
        exec("ROLLBACK");
        std::lock_guard lock(m_queueLock);
        m_lastError = error;
        return false;
    }
    if (clearFirst) m_values.clear();
    for (const auto& [key, value] : entries) m_values[key] = value;
    // What the vault held for keys removed, or now kept in the file, goes from the vault.
    for (auto it = m_inVault.begin(); it != m_inVault.end();) {
        const bool written = std::any_of(entries.begin(), entries.end(),
                                         [&](const auto& entry) { return entry.first == *it; });
        // With a, b and c in the vault and setAll given b and c, of which the vault refused c: a
        // stays because it was not written, b because it is in `vaulted`, and c goes because its
        // text is now in the file. With clearFirst, a would go too.
        if (vaulted.count(*it) || (!clearFirst && !written)) {
            ++it;
            continue;
        }
        // Done only after COMMIT: had the transaction been rolled back, the old marker row would
        // still need this text.
        if (m_vault) m_vault->remove(vaultKey(*it));
        it = m_inVault.erase(it);
    }
    m_inVault.insert(vaulted.begin(), vaulted.end());
    return true;
}

// Expects a loaded store, since it works from m_inVault and m_values. The vault and the key list
// are set before setAll runs, because isSecret depends on both.
void PreferencesStore::keepSecretsIn(std::shared_ptr<SecretVault> vault, QStringList keys) {
    waitForBackgroundWrites();
    m_vault = std::move(vault);
    m_secretKeys = std::move(keys);
    // Without a vault isSecret is false for every key, so later writes go to the file.
    if (!m_vault) return;
    Entries moving;
    for (const QString& key : m_secretKeys) {
        if (m_inVault.count(key)) {
            // If the vault gives nothing, the key stays absent from the map, but its marker row
            // and its place in m_inVault remain.
            if (std::optional<QString> value = m_vault->read(vaultKey(key)))
                m_values[key] = std::move(*value);
            continue;
        }
        const auto it = m_values.find(key);
        // Values of other types under these keys are not moved; they stay in the file.
        if (it != m_values.end() && std::holds_alternative<QString>(it->second))
            moving.emplace_back(key, it->second);
    }
    // Kept in the file by an earlier run: into the vault, out of the file and its journal.
    if (!moving.empty() && setAll(moving)) exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::optional<PreferencesStore::Value> PreferencesStore::get(const QString& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

namespace {
// The type must match exactly, with no conversion: a 3 stored through setInt reads as absent
// through getDouble.
template <typename T>
std::optional<T> valueOf(const std::map<QString, PreferencesStore::Value>& values, const QString& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}
}  // namespace

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    return valueOf<QString>(m_values, key);
}
std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    return valueOf<qint64>(m_values, key);
}
std::optional<double> PreferencesStore::getDouble(const QString& key) const {
    return valueOf<double>(m_values, key);
}
std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    return valueOf<bool>(m_values, key);
}
std::optional<QStringList> PreferencesStore::getStringList(const QString& key) const {
    return valueOf<QStringList>(m_values, key);
}

bool PreferencesStore::contains(const QString& key) const { return m_values.count(key) != 0; }

// Keys come in the map's sorted order. Like contains(), this leaves out a key whose text is in the
// vault and has not been read from it.
QStringList PreferencesStore::keys() const {
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(m_values.size()));
    for (const auto& entry : m_values) keys.append(entry.first);
    return keys;
}

}  // namespace platform
