/*
 * Finds the unpacker's entry point in a module loaded on demand, calls it, and turns its false
 * result and error text into an exception.
 */
#include "platform/downloader/zip_package.h"

#include <QMutex>

#include "platform/downloader/background_downloader.h"
#include "platform/embedder/lazy_module.h"

namespace platform {

std::vector<ZipItem> ZipPackage::extract(const QString& archivePath, const QString& targetDir,
                                         const ZipExtractOptions& options) {
    // Downloads finish on more than one thread; the module loads once.
    static QMutex loading;
    static LazyModule module(QStringLiteral("platform_zip"));
    ZipExtractEntry entry;
    {
        // The lock covers only the shared module, including its error text; unpacking runs outside
        // it, so one long archive does not hold up another.
        QMutexLocker lock(&loading);
        entry = module.entry<ZipExtractEntry>(kZipExtractName);
        if (!entry)
            throw DownloaderError(
                (QStringLiteral("Cannot unpack packages: ") + module.errorString()).toStdString());
    }
    std::vector<ZipItem> items;
    QString error;
    if (!entry(archivePath, targetDir, options, &items, &error)) throw DownloaderError(error.toStdString());
    return items;
}

}  // namespace platform
