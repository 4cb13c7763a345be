#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SecretVault;

// Raised when no store can be opened at all (not even a fresh one in place of a broken file).
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's key-value preferences: one SQLite table of typed values under text keys.
//
// Every value is loaded into memory when the store opens, and reads are answered from there.
// Each write is one committed transaction (WAL, synchronous=FULL), so a write that returned true
// is on disk and survives a killed process; memory changes only after the disk did. The store is
// used from one thread, so operations take effect in the order they are issued.
//
// A large value (a stored list of a thousand courses) can be handed to setInBackground instead:
// it is readable at once and written to disk by the store's one writer thread, in the order
// handed over. Every other write, and closing the store, first waits until those writes are on
// disk, so the order holds and nothing handed over is lost at quit.
//
// The texts of a few keys (the session token) can be kept in a vault, the desktop's keyring, in
// place of the file, which then holds only a row saying so.
class PreferencesStore {
public:
    using Value = std::variant<QString, qint64, double, bool, QStringList>;
    using Entries = std::vector<std::pair<QString, Value>>;

    struct OpenResult {
        std::unique_ptr<PreferencesStore> store;
        // Empty when the file opened as it was; otherwise what was wrong with it and where the
        // broken file was moved, so the caller can report it.
        QString problem;
    };

    // Opens (or creates, owner-only) the store file at `path`. A file that is not a readable
    // store is moved aside and a fresh, empty store takes its place. Throws PreferencesError
    // only when not even a fresh store can be made there.
    static OpenResult open(const QString& path);
    // A store that lives in memory only; used when the data folder cannot hold a file.
    static std::unique_ptr<PreferencesStore> openInMemory();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Reads; a missing key, or a value of another kind, reads as absent.
    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    std::optional<Value> get(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;

    // Writes; each returns whether the value is stored on disk (false leaves everything as it was).
    bool setString(const QString& key, const QString& value) { return set(key, value); }
    bool setInt(const QString& key, qint64 value) { return set(key, value); }
    bool setDouble(const QString& key, double value) { return set(key, value); }
    bool setBool(const QString& key, bool value) { return set(key, value); }
    bool setStringList(const QString& key, const QStringList& value) { return set(key, value); }
    bool set(const QString& key, const Value& value);
    bool remove(const QString& key);
    // Removes every key.
    bool clear() { return replaceAll({}); }
    // Removes every key and stores `entries` in their place, in one transaction: a crash leaves
    // either the old contents or the new ones.
    bool replaceAll(const Entries& entries) { return writeAll(entries, true); }
    // Stores several values in one transaction: all of them or none.
    bool setAll(const Entries& entries) { return writeAll(entries, false); }
    // Reads give `value` at once; the disk write follows on the writer thread. A failed write
    // leaves the value readable for this run and its error in lastError().
    void setInBackground(const QString& key, Value value);
    // Returns once every value handed to setInBackground is written (or failed).
    void waitForBackgroundWrites();

    // From now on the text values of `keys` are kept in `vault`, the file holding a row that says
    // so; their values already in the file move there. A value the vault cannot give back reads
    // as absent (its row stays, for a later run). Where the vault refuses a write, the value is
    // kept in the file, as without a vault. Removing such a key removes it from the vault too.
    void keepSecretsIn(std::shared_ptr<SecretVault> vault, QStringList keys);

    QString path() const { return m_path; }
    // The last SQLite error text, for reports.
    QString lastError() const;

private:
    explicit PreferencesStore(QString path);
    void openDatabase(const QString& file);
    void closeDatabase();
    void loadAll();
    bool exec(const char* sql);
    bool writeRow(const QString& key, const Value& value, bool inVault = false);
    bool isSecret(const QString& key) const { return m_vault && m_secretKeys.contains(key); }
    QString vaultKey(const QString& key) const { return m_path + u'#' + key; }
    bool writeAll(const Entries& entries, bool clearFirst);
    void fail(const char* what);
    void writeInBackground();

    QString m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::map<QString, Value> m_values;  // used by the owner's thread only
    std::shared_ptr<SecretVault> m_vault;
    QStringList m_secretKeys;
    std::set<QString> m_inVault;  // keys whose row says their value is in the vault
    QString m_lastError;

    // The background writes: handed over by the owner's thread, written by m_writer. While one
    // is queued or being written, only the writer touches the database.
    mutable std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::deque<std::pair<QString, Value>> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_writer;
};

}  // namespace platform
