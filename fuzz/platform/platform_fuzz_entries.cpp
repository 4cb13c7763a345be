/*
 * Runs platform parsers and stores on raw bytes and aborts through violated when a result breaks a
 * rule. Event streams are parsed twice, whole and in pieces; codec messages and preferences are
 * written back and read again; an archive is unpacked and the folder on disk is then walked. The
 * preferences and archive checks reuse fixed paths in one temporary folder and clear old files at
 * the start of each input, so inputs must run one after another within a process. The seed
 * functions build starting inputs in the layouts these checks read.
 */
#include "fuzz/platform/platform_fuzz_entries.h"

#include "fuzz/support/fuzz_seeds.h"
#include "platform/cloud/event_stream_parser.h"
#include "platform/downloader/zip_package.h"
#include "platform/embedder/standard_codec.h"
#include "platform/prefs/preferences_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <zip.h>

// The unpacker's entry point, compiled in from its module.
extern "C" bool velmora_zip_extract(const QString& archivePath, const QString& targetDir,
                                    const platform::ZipExtractOptions& options,
                                    std::vector<platform::ZipItem>* items, QString* error);

namespace platform::fuzz {

using fuzz_support::bytesOf;
using fuzz_support::violated;

namespace {

// One shared folder per process: making one per input would cost more than the input.
const QTemporaryDir& scratch() {
    // The destructor removes the folder at a normal exit; an abort from violated skips it and
    // leaves the files on disk.
    static QTemporaryDir dir;
    return dir;
}

// Reads bytes off the front of an input.
class Input {
public:
    explicit Input(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // Past the end this gives 0, so a row cut short reads as zeros and empty fields instead of
    // failing.
    uint8_t byte() { return atEnd() ? 0 : static_cast<uint8_t>(m_bytes[m_pos++]); }
    QByteArray take(qsizetype count) {
        const QByteArray part = m_bytes.mid(m_pos, count);
        // Advances by what was really taken, so the position cannot pass the end: with 3 bytes
        // left, a request for 7 gives 3.
        m_pos += part.size();
        return part;
    }
    QByteArray rest() { return take(m_bytes.size() - m_pos); }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

}  // namespace

void feedEventStream(const uint8_t* data, size_t size) {
    if (size == 0) return;
    // Small, so that short inputs can reach the overflow path.
    constexpr qsizetype kCap = 64;
    const QByteArray stream = bytesOf(data + 1, size - 1);
    EventStreamParser whole(kCap);
    const auto all = whole.feed(stream);
    EventStreamParser chunked(kCap);
    std::vector<EventStreamParser::Event> pieces;
    // Gives pieces of 1 to 17 bytes: a first byte of 3 makes them 4 long, and 17 makes them 1. The
    // added 1 keeps the loop below moving.
    const qsizetype step = 1 + data[0] % 17;
    for (qsizetype at = 0; at < stream.size(); at += step)
        for (auto& event : chunked.feed(stream.mid(at, step))) pieces.push_back(std::move(event));
    if (all.size() != pieces.size()) violated("chunking changed the number of events");
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name != pieces[i].name || all[i].data != pieces[i].data)
            violated("chunking changed an event");
        if (all[i].data.size() > kCap) violated("an event's data is past the cap");
    }
    if (whole.overflowed() != chunked.overflowed()) violated("chunking changed the overflow");
    // These bytes would complete an event on a fresh parser, so an empty answer shows that
    // overflow is final.
    if (whole.overflowed() && !whole.feed("data: more\n\n").empty()) violated("an overflowed stream went on");
}

void decodeCodecMessage(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    try {
        // The input may spell a value differently from how encode writes it, so the first encoding
        // is compared with the second, not with the input. Comparing bytes also avoids trouble
        // with values unequal to themselves, such as NaN.
        const QByteArray encoded = StandardMessageCodec::encode(StandardMessageCodec::decode(bytes));
        if (StandardMessageCodec::encode(StandardMessageCodec::decode(encoded)) != encoded)
            violated("a value's encoding does not encode to itself");
    } catch (const CodecError&) {
    }
    try {
        const QByteArray encoded =
            StandardMethodCodec::encodeMethodCall(StandardMethodCodec::decodeMethodCall(bytes));
        if (StandardMethodCodec::encodeMethodCall(StandardMethodCodec::decodeMethodCall(encoded)) != encoded)
            violated("a method call's encoding does not encode to itself");
    } catch (const CodecError&) {
    }
    try {
        // Answers are only decoded, with no round trip: CodecError is an accepted outcome, and
        // another exception would end the process.
        StandardMethodCodec::decodeResponse(bytes);
    } catch (const CodecError&) {
    }
}

void readStoredPreferences(const uint8_t* data, size_t size) {
    const QString path = scratch().filePath(QStringLiteral("prefs.db"));
    // The write-ahead log and its index go along with the database, as SQLite could otherwise
    // apply a log left by the previous input to the new file.
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
    {
        // The rows as another build, or a damaged file, may have left them.
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
            violated("no scratch database");
        // The value column has no declared type, so SQLite keeps the storage class each row binds
        // instead of converting it.
        sqlite3_exec(
            db,
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // Short keys repeat easily; a later row with the same key replaces the earlier one instead
        // of failing on the primary key.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", -1, &insert, nullptr);
        Input input(bytesOf(data, size));
        for (int row = 0; row < 16 && !input.atEnd(); ++row) {
            const QByteArray key = input.take(input.byte() % 8);
            const int kind = static_cast<int8_t>(input.byte());
            const uint8_t storage = input.byte();
            const QByteArray value = input.take(input.byte());
            sqlite3_bind_text(insert, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            // The remainder keeps the sign, so kinds run from -7 to 7: byte 0xff is read as -1 and
            // stays -1, while 12 becomes 4.
            sqlite3_bind_int(insert, 2, kind % 8);
            switch (storage % 5) {
                case 0:
                    sqlite3_bind_text(insert, 3, value.constData(), static_cast<int>(value.size()),
                                      SQLITE_TRANSIENT);
                    break;
                case 1:
                    sqlite3_bind_blob(insert, 3, value.constData(), static_cast<int>(value.size()),
                                      SQLITE_TRANSIENT);
                    break;
                case 2:
                    // Bytes that do not spell a number give 0, here and in the double case below.
                    sqlite3_bind_int64(insert, 3, value.toLongLong());
                    break;
                case 3:
                    sqlite3_bind_double(insert, 3, value.toDouble());
                    break;
                default:
                    sqlite3_bind_null(insert, 3);
                    break;
            }
            sqlite3_step(insert);
            // Readies the statement for the next row. Old bindings survive a reset, but each turn
            // binds all three again.
            sqlite3_reset(insert);
        }
        // The statement has to go first, since sqlite3_close refuses while one is open, and both
        // must be done before the store opens the file.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    PreferencesStore::OpenResult opened = PreferencesStore::open(path);
    PreferencesStore& store = *opened.store;
    std::map<QString, PreferencesStore::Value> read;
    for (const QString& key : store.keys()) {
        const auto value = store.get(key);
        if (!value) violated("a listed key reads as absent");
        // The typed getters run on each key whatever kind it holds. Their results are dropped: the
        // check is only that they return.
        store.getString(key), store.getInt(key), store.getDouble(key), store.getBool(key),
            store.getStringList(key);
        read[key] = *value;
    }
    // Written back and opened again, every value is what was read.
    for (const auto& [key, value] : read)
        if (!store.set(key, value)) violated("a value read cannot be written back");
    // The first store is let go before the file is opened again, so the values below come from a
    // new store. The reference named store must not be used from here on.
    opened.store.reset();
    const auto again = PreferencesStore::open(path);
    for (const auto& [key, value] : read) {
        const auto back = again.store->get(key);
        // NaN is the one value unequal to itself.
        const auto* number = std::get_if<double>(&value);
        // A missing key fails too; for a NaN, being present is all that is asked.
        if (!back || (!(number && std::isnan(*number)) && *back != value))
            violated("a value did not read back");
    }
}

void unpackZipPackage(const uint8_t* data, size_t size) {
    const QString folder = scratch().filePath(QStringLiteral("zip"));
    const QString archive = folder + QStringLiteral("/package.zip");
    const QString target = folder + QStringLiteral("/unpacked");
    // What an earlier input unpacked would otherwise count towards this one's total.
    QDir(target).removeRecursively();
    QDir().mkpath(folder);
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) violated("no scratch archive");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const ZipExtractOptions limits{.maxTotalBytes = 1 << 20, .maxEntries = 64};
    std::vector<ZipItem> items;
    QString error;
    const bool unpacked = velmora_zip_extract(archive, target, limits, &items, &error);
    if (unpacked && static_cast<qint64>(items.size()) > limits.maxEntries)
        violated("more items than the limit");
    if (!unpacked && error.isEmpty()) violated("a refused package without a reason");
    const QString root = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    qint64 bytes = 0;
    // Starts at the parent of the target, so an entry such as "../outside.txt" turns up as a
    // neighbour. The Hidden and System filters bring in dot files and broken links, which a plain
    // listing leaves out.
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo found(walk.next());
        const QString place = QDir::cleanPath(found.absoluteFilePath());
        if (place == QDir::cleanPath(QFileInfo(archive).absoluteFilePath()) || place == root) continue;
        // The slash matters: without it a sibling named "unpacked2" would pass as being inside
        // "unpacked".
        if (!place.startsWith(root + u'/')) violated("the package wrote outside its folder");
        if (found.isSymLink()) violated("the package made a link");
        if (found.isFile()) bytes += found.size();
    }
    // Applies to refused packages as well, since files written before the refusal are counted.
    if (bytes > limits.maxTotalBytes) violated("the package wrote more than the limit");
}

// Each first byte has a string literal of its own, because in "\x03event" the e would be read as
// another hex digit. The last seed's data line holds 80 bytes, past the cap of 64, and another
// event follows it.
std::vector<QByteArray> eventStreamSeeds() {
    // The first byte sizes the chunks.
    return {
        "\x03"
        "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\n\n",
        "\x05"
        "event: patch\r\ndata: {\"path\":\"/rooms\",\r\ndata: \"data\":{\"x\":null}}\r\n\r\n: ping\n\n",
        "\x01"
        "event: keep-alive\ndata: null\n\nevent: cancel\ndata: no\n\nid: 7\nretry: 10\ndata\n\n",
        "\x07"
        "data: " +
            QByteArray(80, 'x') + "\n\nevent: put\ndata: late\n\n",
    };
}

std::vector<QByteArray> codecSeeds() {
    using List = EncodableValue::List;
    using Map = EncodableValue::Map;
    // The seeds below pick the string, the list and the map by their indexes 5, 7 and 8, so new
    // values belong at the end. Of the integers, -7 fits in 32 bits and 1 << 40 does not.
    const EncodableValue values[] = {
        EncodableValue(),
        EncodableValue(true),
        EncodableValue(std::int64_t{-7}),
        EncodableValue(std::int64_t{1} << 40),
        EncodableValue(2.5),
        EncodableValue(QStringLiteral("päth ✓")),
        EncodableValue(QByteArray("\x00\x01\xff", 3)),
        EncodableValue(
            List{EncodableValue(1.0), EncodableValue(QStringLiteral("a")), EncodableValue(List{})}),
        EncodableValue(Map{{EncodableValue(QStringLiteral("viewId")), EncodableValue(std::int64_t{3})},
                           {EncodableValue(QStringLiteral("args")), EncodableValue(Map{})}}),
    };
    std::vector<QByteArray> seeds;
    for (const EncodableValue& value : values) seeds.push_back(StandardMessageCodec::encode(value));
    seeds.push_back(StandardMethodCodec::encodeMethodCall({QStringLiteral("play"), values[8]}));
    seeds.push_back(StandardMethodCodec::encodeResponse(MethodResponse::success(values[7])));
    seeds.push_back(StandardMethodCodec::encodeResponse(
        MethodResponse::error(QStringLiteral("E"), QStringLiteral("failed"), values[5])));
    return seeds;
}

std::vector<QByteArray> preferencesSeeds() {
    // Rows of key length + key, kind, storage class, value length + value.
    auto row = [](const QByteArray& key, char kind, char storage, const QByteArray& value) {
        // Must match the order in which readStoredPreferences reads: key "n", kind 1, storage 2
        // and value "42" become 01 n 01 02 02 4 2, which is stored as the integer 42. Keys must
        // stay under 8 bytes, as the reader takes the length modulo 8.
        return char(key.size()) + key + kind + storage + char(value.size()) + value;
    };
    // The second seed pairs kinds with storage classes the first does not, such as kind 1 with
    // text, and includes an empty key.
    return {
        row("token", 0, 0, "abc") + row("n", 1, 2, "42") + row("d", 2, 3, "0.5") + row("f", 3, 2, "1") +
            row("l", 4, 0, "[\"a\",\"b\"]"),
        row("l", 4, 0, "[1,2]") + row("b", 0, 1, "\xff\xfe") + row("x", 7, 4, "") + row("", 1, 0, "text"),
    };
}

std::vector<QByteArray> zipPackageSeeds() {
    // Lies beside the "zip" folder, not in it, so the walk in unpackZipPackage does not meet it.
    const QString path = scratch().filePath(QStringLiteral("seed.zip"));
    std::vector<QByteArray> seeds;
    // A null content marks a folder entry. The second package holds a name that climbs out of the
    // target.
    const std::vector<std::vector<std::pair<const char*, const char*>>> packages = {
        {{"video/", nullptr}, {"video/index.m3u8", "#EXTM3U\nseg0.ts\n"}, {"video/seg0.ts", "\x47\x40"}},
        {{"../outside.txt", "x"}},
        {{"a.txt",
          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
          "a"}},
    };
    for (const auto& package : packages) {
        QFile::remove(path);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!zip) violated("no seed archive");
        for (const auto& [name, content] : package) {
            if (!content) {
                zip_dir_add(zip, name, ZIP_FL_ENC_UTF_8);
                continue;
            }
            // The source does not copy the content, which is read at zip_close; string literals
            // live long enough. The final 0 tells libzip not to free them.
            zip_source_t* source = zip_source_buffer(zip, content, std::strlen(content), 0);
            // The archive takes over the source only when the add succeeds, so after a failure it
            // is freed here.
            if (zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
        }
        // The archive is written to disk at this call, so it has to come before the file is read.
        zip_close(zip);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) seeds.push_back(file.readAll());
    }
    return seeds;
}

}  // namespace platform::fuzz
