/*
 * Unpacks a zip archive into a folder in two passes. The first reads only the directory of the
 * archive and checks item count, target places, declared sizes and free space, building a plan;
 * nothing is written until all of it has passed. The second follows the plan, makes folders,
 * copies each file in blocks and reports progress. Any failure is thrown as text, and the exported
 * function turns it into a false result.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <zip.h>

#include "platform/downloader/zip_package.h"

namespace platform {
namespace {

// A failure: its text goes back to the caller, which reports it in its own error type.
struct ExtractFailure {
    QString text;
};

// The archive is only read, so it is discarded rather than closed, which would try to save
// changes.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

[[noreturn]] void fail(const QString& text) { throw ExtractFailure{text}; }

// The place `name` unpacks to under `root` (a clean absolute path), or empty when it leaves it.
QString placeInside(const QString& root, const QString& name) {
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u'\\') ||
        (name.size() > 1 && name[1] == u':'))
        return {};
    // Cleaning resolves ".." before the comparison. Under /a/b the name x/../y gives /a/b/y and is
    // accepted, while ../c gives /a/c and is refused. The slash after the root matters: without it
    // ../bc, which gives /a/bc, would pass as a place under /a/b.
    const QString place = QDir::cleanPath(root + u'/' + name);
    return place.startsWith(root + u'/') ? place : QString();
}

// Free bytes on the file system `path` is (or will be made) on.
qint64 freeBytesAt(QString path) {
    // The target may not exist yet, and storage can be queried only for an existing path, so this
    // climbs to the nearest existing parent. The file system's root is its own parent, which ends
    // the climb.
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path) break;
        path = parent;
    }
    const QStorageInfo storage(path);
    // -1 means unknown, and extract() then skips the space check.
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString sizeText(qint64 bytes) { return QLocale::c().formattedDataSize(bytes); }

std::vector<ZipItem> extract(const QString& archivePath, const QString& targetDir,
                             const ZipExtractOptions& options) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        // The text belongs to `reason`, so it is copied before zip_error_fini releases it.
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        fail(QStringLiteral("Cannot open the package ") + archivePath + QStringLiteral(": ") + text);
    }
    const QString root = QDir::cleanPath(QFileInfo(targetDir).absoluteFilePath());
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > options.maxEntries)
        fail(QStringLiteral("The package holds %1 items, more than the %2 a package may hold.")
                 .arg(count)
                 .arg(options.maxEntries));

    // One checked item. The index, not the name, finds it again in the second pass, so two entries
    // with the same name are each read from their own data.
    struct Planned {
        zip_uint64_t index;
        ZipItem item;
        QString place;
        qint64 size = 0;
    };
    qint64 total = 0;
    std::vector<Planned> plan;
    plan.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        // An entry without a readable name becomes an empty one, which placeInside refuses.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const QString place = placeInside(root, name);
        if (place.isEmpty()) fail(QStringLiteral("The package names a place outside its folder: ") + name);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks which fields it could fill; without that mark stat.size means nothing.
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            fail(QStringLiteral("The package does not say how large ") + name + QStringLiteral(" is"));
        // The declared size is unsigned and could turn negative in a qint64. Capped at half the
        // range, it can be added to a running total of up to the same amount without overflow.
        const auto size = static_cast<qint64>(std::min<zip_uint64_t>(stat.size, zip_uint64_t(INT64_MAX / 2)));
        total += size;
        if (total > options.maxTotalBytes)
            fail(QStringLiteral("The package unpacks to more than %1, more than a package may hold.")
                     .arg(sizeText(options.maxTotalBytes)));
        // Zip marks a folder by a trailing slash: "a/" is a folder, "a/b.txt" a file.
        plan.push_back({index, {name, !name.endsWith(u'/')}, place, size});
    }
    const qint64 available = freeBytesAt(root);
    if (available >= 0 && total > available)
        fail(QStringLiteral("The package needs %1 but only %2 are free.")
                 .arg(sizeText(total), sizeText(available)));

    if (!QDir().mkpath(root)) fail(QStringLiteral("Cannot make ") + root);
    std::vector<ZipItem> items;
    items.reserve(plan.size());
    char buffer[64 * 1024];
    qint64 written = 0;
    // Tells the total before the first byte; it is 0 when the package holds only folders and empty
    // files.
    if (options.progress) options.progress(0, total);
    for (const Planned& step : plan) {
        items.push_back(step.item);
        if (!step.item.isFile) {
            if (!QDir().mkpath(step.place)) fail(QStringLiteral("Cannot make ") + step.place);
            continue;
        }
        // An archive need not list a folder before the files in it, or at all.
        if (!QDir().mkpath(QFileInfo(step.place).absolutePath()))
            fail(QStringLiteral("Cannot make the folder of ") + step.place);
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), step.index, 0));
        if (!entry) fail(QStringLiteral("Cannot read ") + step.item.name + QStringLiteral(" in the package"));
        QFile out(step.place);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("Cannot write ") + step.place);
        qint64 entryWritten = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0)
                fail(QStringLiteral("Cannot read ") + step.item.name + QStringLiteral(" in the package"));
            if (got == 0) break;
            // The sizes were checked against the limits: an item may not grow past its own.
            entryWritten += got;
            // Tested before the write, so the surplus block never reaches the disk. An item
            // declared as 100 bytes whose first block brings 101 fails here with nothing written.
            if (entryWritten > step.size)
                fail(QStringLiteral("The package is damaged: ") + step.item.name +
                     QStringLiteral(" is larger than it says"));
            if (out.write(buffer, got) != got)
                fail(QStringLiteral("Cannot write ") + step.place + QStringLiteral(": ") + out.errorString());
            written += got;
            if (options.progress) options.progress(written, total);
        }
        // QFile buffers, and its destructor cannot report an error, so a full disk has to show up
        // here.
        if (!out.flush()) fail(QStringLiteral("Cannot write ") + step.place);
    }
    return items;
}

}  // namespace
}  // namespace platform

// No exception crosses the module's edge: a failure comes back as its text.
extern "C" __attribute__((visibility("default"))) bool velmora_zip_extract(
    const QString& archivePath, const QString& targetDir, const platform::ZipExtractOptions& options,
    std::vector<platform::ZipItem>* items, QString* error) {
    // `items` is assigned only on success. After a failure in the second pass, files already
    // unpacked stay in the target folder.
    try {
        *items = platform::extract(archivePath, targetDir, options);
        return true;
    } catch (const platform::ExtractFailure& failure) {
        *error = failure.text;
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
    return false;
}
