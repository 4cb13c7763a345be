#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace platform {

// One item of an unpacked archive: its name as stored, and whether it is a file (else a folder).
struct ZipItem {
    QString name;
    bool isFile = true;
    bool operator==(const ZipItem&) const = default;
};

// How much an archive may unpack to, and who hears how far it has got.
struct ZipExtractOptions {
    // Well above a long lecture in high quality (a few GB in a few thousand segments), far below
    // what a crafted archive can claim.
    qint64 maxTotalBytes = qint64(16) * 1024 * 1024 * 1024;
    qint64 maxEntries = 20000;
    // Bytes written so far and the total to write; called on the unpacking thread.
    std::function<void(qint64 written, qint64 total)> progress;
};

// The unpacker's entry point in its module: fills `items`, or says why not in `error`.
using ZipExtractEntry = bool (*)(const QString& archivePath, const QString& targetDir,
                                 const ZipExtractOptions& options, std::vector<ZipItem>* items,
                                 QString* error);
inline constexpr const char* kZipExtractName = "velmora_zip_extract";

// Unpacking of downloaded zip packages (the unpacker is a module loaded on the first package).
class ZipPackage {
public:
    ZipPackage() = delete;

    // Unpacks every item of `archivePath` into `targetDir` (made when missing) and lists them.
    // Throws DownloaderError when the archive cannot be read, when any item names a place
    // outside the folder (an absolute name, or one whose ".." steps leave it), when it holds more
    // items than the options allow, or when its items add up past the options' limit or the free
    // space where they go: all of it is checked before anything is written, so a refused archive
    // writes nothing at all. An item that unpacks to more than its stated size fails it too.
    // Blocks while it writes: run it off the GUI thread.
    static std::vector<ZipItem> extract(const QString& archivePath, const QString& targetDir,
                                        const ZipExtractOptions& options = {});
};

}  // namespace platform
