#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <zip.h>

#include "platform/downloader/zip_package.h"

namespace platform {
namespace {

// A failure: its text goes back to the caller, which reports it in its own error type.
struct ExtractFailure {
    QString text;
};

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
    const QString place = QDir::cleanPath(root + u'/' + name);
    return place.startsWith(root + u'/') ? place : QString();
}

std::vector<ZipItem> extract(const QString& archivePath, const QString& targetDir, const ZipLimits& limits) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        fail(QStringLiteral("Cannot open the package ") + archivePath + QStringLiteral(": ") + text);
    }
    const QString root = QDir::cleanPath(QFileInfo(targetDir).absoluteFilePath());
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count > limits.entries)
        fail(QStringLiteral("The package holds %1 items, more than %2").arg(count).arg(limits.entries));

    struct Planned {
        zip_uint64_t index;
        ZipItem item;
        QString place;
    };
    std::vector<Planned> plan;
    plan.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
    const auto tooLarge = [&] {
        fail(QStringLiteral("The package unpacks to more than %1 bytes").arg(limits.bytes));
    };
    zip_uint64_t stated = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const QString place = placeInside(root, name);
        if (place.isEmpty()) fail(QStringLiteral("The package names a place outside its folder: ") + name);
        plan.push_back({index, {name, !name.endsWith(u'/')}, place});
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            stated += stat.size;
            if (stated > static_cast<zip_uint64_t>(limits.bytes)) tooLarge();
        }
    }

    if (!QDir().mkpath(root)) fail(QStringLiteral("Cannot make ") + root);
    std::vector<ZipItem> items;
    items.reserve(plan.size());
    char buffer[64 * 1024];
    qint64 written = 0;
    for (const Planned& step : plan) {
        items.push_back(step.item);
        if (!step.item.isFile) {
            if (!QDir().mkpath(step.place)) fail(QStringLiteral("Cannot make ") + step.place);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(step.place).absolutePath()))
            fail(QStringLiteral("Cannot make the folder of ") + step.place);
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), step.index, 0));
        if (!entry) fail(QStringLiteral("Cannot read ") + step.item.name + QStringLiteral(" in the package"));
        QFile out(step.place);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("Cannot write ") + step.place);
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
            if (got < 0)
                fail(QStringLiteral("Cannot read ") + step.item.name + QStringLiteral(" in the package"));
            if (got == 0) break;
            written += got;
            if (written > limits.bytes) tooLarge();
            if (out.write(buffer, got) != got) fail(QStringLiteral("Cannot write ") + step.place);
        }
        if (!out.flush()) fail(QStringLiteral("Cannot write ") + step.place);
    }
    return items;
}

}  // namespace
}  // namespace platform

// No exception crosses the module's edge: a failure comes back as its text.
extern "C" __attribute__((visibility("default"))) bool velmora_zip_extract(
    const QString& archivePath, const QString& targetDir, const platform::ZipLimits& limits,
    std::vector<platform::ZipItem>* items, QString* error) {
    try {
        *items = platform::extract(archivePath, targetDir, limits);
        return true;
    } catch (const platform::ExtractFailure& failure) {
        *error = failure.text;
    } catch (const std::exception& failure) {
        *error = QString::fromUtf8(failure.what());
    }
    return false;
}
