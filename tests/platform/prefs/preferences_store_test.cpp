/*
 * Checks a key-value store kept in an SQLite file: typed values, batches, background writes, file
 * permissions and recovery. Most tests write through one store, close it by leaving a block, and
 * open a second on the same path, so that what they read comes from the disk. The last test does
 * this across processes, killing a separate writer and comparing the file with the writes it had
 * reported.
 */
#include "platform/prefs/preferences_store.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include "tests/platform/prefs/writer/burst_values.h"
#include "tests/support/test_helpers.h"

using platform::PreferencesStore;

namespace {

class PreferencesStoreTest : public ::testing::Test {
protected:
    // The "data" folder does not exist in a fresh temporary directory, so opening the store has to
    // create it.
    QString path() const { return m_dir.filePath("data/prefs.sqlite"); }
    // Any problem reported while opening fails the test, so a test that expects one calls
    // PreferencesStore::open itself.
    std::unique_ptr<PreferencesStore> open() {
        auto opened = PreferencesStore::open(path());
        EXPECT_TRUE(opened.problem.isEmpty()) << opened.problem.toStdString();
        return std::move(opened.store);
    }
    QTemporaryDir m_dir;
};

mode_t modeOf(const QString& file) {
    struct stat info {};
    // A failed stat gives 0, which matches none of the modes the tests expect.
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) return 0;
    // The mask drops the file type and keeps the permission bits, so 0100600 becomes 0600.
    return info.st_mode & 0777;
}

TEST_F(PreferencesStoreTest, EveryKindOfValueSurvivesReopening) {
    // The quotes would break SQL pasted together from text. The integer is -(2^53 + 1), which a
    // double cannot hold exactly, so a detour through floating point would show. The empty string
    // and empty list must come back as present values, not as missing keys.
    const PreferencesStore::Entries values = {
        {"text", QStringLiteral("héllo \"quoted\" ' ; DROP TABLE prefs; --")},
        {"empty text", QString()},
        {"integer", qint64{-9007199254740993}},
        {"double", 2.5e-7},
        {"flag on", true},
        {"flag off", false},
        {"list", QStringList{"a", "", "{\"json\":1}", "ünï"}},
        {"empty list", QStringList{}},
    };
    {
        auto store = open();
        for (const auto& [key, value] : values) ASSERT_TRUE(store->set(key, value)) << key.toStdString();
        ASSERT_TRUE(store->set("gone", QStringLiteral("x")));
        ASSERT_TRUE(store->remove("gone"));
        // A key may change its kind.
        ASSERT_TRUE(store->setInt("changes kind", 5));
        ASSERT_TRUE(store->setString("changes kind", "now text"));
    }
    auto store = open();
    for (const auto& [key, value] : values) {
        ASSERT_TRUE(store->contains(key)) << key.toStdString();
        EXPECT_EQ(store->get(key), value) << key.toStdString();
    }
    EXPECT_FALSE(store->contains("gone"));
    EXPECT_EQ(store->getString("changes kind"), QStringLiteral("now text"));
    // The one extra key is "changes kind"; "gone" was removed and must not count.
    EXPECT_EQ(store->keys().size(), static_cast<qsizetype>(values.size() + 1));
}

TEST_F(PreferencesStoreTest, ReadsOfMissingKeysOrAnotherKindAreAbsent) {
    auto store = open();
    // The text "1" could be converted to a number or a flag, so the empty results below show that
    // reads do not convert.
    ASSERT_TRUE(store->setString("text", "1"));
    EXPECT_EQ(store->getString("missing"), std::nullopt);
    EXPECT_EQ(store->getInt("text"), std::nullopt);
    EXPECT_EQ(store->getBool("text"), std::nullopt);
    EXPECT_EQ(store->getStringList("text"), std::nullopt);
    EXPECT_EQ(store->getDouble("text"), std::nullopt);
}

TEST_F(PreferencesStoreTest, BatchesWriteAllTheirValues) {
    {
        auto store = open();
        ASSERT_TRUE(store->setString("old", "1"));
        ASSERT_TRUE(store->setBool("kept", true));
        // Replacing drops keys that the batch leaves out, here "old", whereas setAll further down
        // leaves "new" in place.
        ASSERT_TRUE(store->replaceAll({{"kept", true}, {"new", QStringList{"x"}}}));
        EXPECT_FALSE(store->contains("old"));
    }
    auto store = open();
    EXPECT_EQ(store->keys(), (QStringList{"kept", "new"}));
    ASSERT_TRUE(store->setAll({{"kept", false}, {"more", qint64{3}}}));
    EXPECT_EQ(store->keys(), (QStringList{"kept", "more", "new"}));
    EXPECT_EQ(store->getBool("kept"), false);
    EXPECT_EQ(store->getStringList("new"), QStringList{"x"});
    ASSERT_TRUE(store->clear());
    EXPECT_TRUE(store->keys().isEmpty());
}

// Values handed to the writer thread read at once, reach the disk in the order handed over, come
// before any later ordinary write of the same key, and are all written when the store closes
// right after (as at quit).
TEST_F(PreferencesStoreTest, BackgroundWritesKeepTheirOrderAndAllReachTheDiskAtClose) {
    // 409,600 copies of one letter picked by n: 0 gives "a", 5 gives "f" and 26 gives "a" again.
    // The size makes each write take time, so later calls can overtake earlier ones if order is
    // not kept.
    const auto big = [](int n) { return QString(400 * 1024, QChar(u'a' + n % 26)); };
    {
        auto store = open();
        for (int i = 0; i < 6; ++i) store->setInBackground("replaced", big(i));
        EXPECT_EQ(store->getString("replaced"), big(5)) << "readable before it is on disk";
        for (int i = 0; i < 6; ++i) store->setInBackground("overwritten", big(i));
        // If this ordinary write reached the disk ahead of the six queued ones, the last of them
        // would replace "later".
        ASSERT_TRUE(store->setString("overwritten", "later"));
        for (int i = 0; i < 6; ++i) store->setInBackground("removed", big(i));
        // Likewise, a queued write that landed after the removal would bring the key back.
        ASSERT_TRUE(store->remove("removed"));
        // Closed with all of these still on their way.
        for (int i = 0; i < 40; ++i) store->setInBackground(QString("list %1").arg(i), big(i));
        store->setInBackground("last", QStringList{"x", "y"});
    }
    // Only a fresh store shows what reached the disk, since the first one could also read values
    // that were still waiting.
    auto store = open();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(store->getString(QString("list %1").arg(i)), big(i)) << i;
    EXPECT_EQ(store->getString("replaced"), big(5));
    EXPECT_EQ(store->getString("overwritten"), QStringLiteral("later"));
    EXPECT_FALSE(store->contains("removed"));
    EXPECT_EQ(store->getStringList("last"), (QStringList{"x", "y"}));
    EXPECT_TRUE(store->lastError().isEmpty()) << store->lastError().toStdString();
}

TEST_F(PreferencesStoreTest, FilesAreReadableByTheirOwnerOnly) {
    auto store = open();
    ASSERT_TRUE(store->setString("AUTHORIZATION", "secret"));
    EXPECT_EQ(modeOf(path()), 0600u);
    // SQLite keeps recent commits in this file beside the database, so it can hold the same values
    // and needs the same narrow mode.
    ASSERT_TRUE(QFileInfo::exists(path() + "-wal"));
    EXPECT_EQ(modeOf(path() + "-wal"), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(path()).absolutePath()), 0700u);

    // A file left readable by others is narrowed when opened.
    store.reset();
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    store = open();
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(store->getString("AUTHORIZATION"), QStringLiteral("secret"));
}

TEST_F(PreferencesStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAnEmptyStoreOpens) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // 39 bytes repeated 200 times make 7,800, well past SQLite's 100-byte header, so the file is
    // refused for its content and not for its length.
    const QByteArray garbage = QByteArray("this is not a database, just some text\n").repeated(200);
    {
        // The block closes the file, which flushes the text to disk before the store opens it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    auto opened = PreferencesStore::open(path());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_TRUE(opened.problem.contains("could not be read")) << opened.problem.toStdString();
    EXPECT_TRUE(opened.store->keys().isEmpty());
    ASSERT_TRUE(opened.store->setString("USER_ID", "7"));

    // The broken file is kept, byte for byte, beside the fresh one, and named in the report.
    const QStringList aside = QDir(QFileInfo(path()).absolutePath()).entryList({"prefs.sqlite.broken-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(opened.problem.contains(aside.first()));
    QFile moved(QFileInfo(path()).absolutePath() + "/" + aside.first());
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), garbage);

    opened.store.reset();
    // The helper also requires that this second opening reports no problem, so the fresh file must
    // be sound.
    auto store = open();
    EXPECT_EQ(store->getString("USER_ID"), QStringLiteral("7"));
}

TEST_F(PreferencesStoreTest, AFolderThatCannotHoldTheFileIsAClearError) {
    // A plain file stands where the path needs a folder, so creating the folder fails whatever
    // rights the user has.
    QFile blocker(m_dir.filePath("file-not-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        PreferencesStore::open(m_dir.filePath("file-not-folder/prefs.sqlite"));
        FAIL() << "opened a store under a plain file";
    } catch (const platform::PreferencesError& error) {
        EXPECT_NE(std::string(error.what()).find("file-not-folder"), std::string::npos) << error.what();
    }
    auto memory = PreferencesStore::openInMemory();
    EXPECT_TRUE(memory->setInt("n", 1));
    EXPECT_EQ(memory->getInt("n"), 1);
}

// A writer process is killed with SIGKILL while it writes; every write it had reported done must
// be found after reopening, and the file must be a sound database.
TEST_F(PreferencesStoreTest, WritesReportedDoneSurviveAKilledWriter) {
    QProcess writer;
    // Error output goes straight to the test's own, leaving standard output to the progress lines
    // counted below.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(PREFS_KILL_WRITER), {path()});
    ASSERT_TRUE(writer.waitForStarted(5000));

    QByteArray received;
    const auto acknowledged = [&] { return received.count('\n'); };
    // Up to 60 s: 1,500 commits, each synced to the disk before it is reported, on a loaded disk.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            // A short wait keeps the condition returning often, so the count, the writer's state
            // and the time limit are checked again and again.
            writer.waitForReadyRead(20);
            received += writer.readAllStandardOutput();
            return acknowledged() >= 1500 || writer.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(60)));
    // A writer that had already ended would have closed its store normally, and the kill would
    // prove nothing.
    ASSERT_EQ(writer.state(), QProcess::Running) << "the writer ended before it was killed";
    writer.kill();  // SIGKILL
    ASSERT_TRUE(writer.waitForFinished(5000));
    // Lines still in the pipe at the kill were reported too, so they are collected before
    // counting.
    received += writer.readAllStandardOutput();

    // Only whole lines were reported done; a cut last line counts as not reported.
    QList<QByteArray> lines = received.split('\n');
    // Splitting leaves a last piece that is empty after a final newline or else a cut line:
    // "0\n1\n2" gives 0, 1 and 2, and the 2 is dropped.
    lines.removeLast();
    ASSERT_GE(lines.size(), 1500);
    const int lastDone = lines.last().toInt();
    // Writes are numbered from 0 without gaps, so 1,500 lines must end with 1499.
    ASSERT_EQ(lastDone, lines.size() - 1);

    auto opened = PreferencesStore::open(path());
    ASSERT_TRUE(opened.problem.isEmpty()) << opened.problem.toStdString();
    std::map<QString, int> lastWrite;
    // Several writes may share a key, so a later index replaces an earlier one and each key is
    // checked against its last reported write.
    for (int i = 0; i <= lastDone; ++i) lastWrite[prefs_burst::key(i)] = i;
    for (const auto& [key, index] : lastWrite) {
        const auto found = opened.store->get(key);
        ASSERT_TRUE(found.has_value()) << key.toStdString();
        // The one write in flight at the kill may have landed too.
        const int inFlight = lastDone + 1;
        const bool isDone = *found == prefs_burst::value(index);
        // A commit can finish just before its line is printed, so the next value is accepted too,
        // but only under the key that this write belongs to.
        const bool isInFlight = prefs_burst::key(inFlight) == key && *found == prefs_burst::value(inFlight);
        EXPECT_TRUE(isDone || isInFlight) << key.toStdString() << " lost write " << index;
    }
    // The store is closed first so that the check below opens the file on its own.
    opened.store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &db), SQLITE_OK);
    std::string check;
    // The callback runs once for each result row and adds its first column. A sound database gives
    // the single row "ok", so any reported damage changes the text.
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0];
            // Zero tells SQLite to go on with the next row; another value would abort the query.
            return 0;
        },
        &check, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(check, "ok");
}

}  // namespace
