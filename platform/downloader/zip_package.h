#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace platform {

// One item of an unpacked archive: its name as stored, and whether it is a file (else a folder).
struct ZipItem {
    QString name;
    bool isFile = true;
    bool operator==(const ZipItem&) const = default;
};

// What one package may unpack to: a downloaded archive is outside input, and a small one can name
// millions of items or expand a thousandfold.
struct ZipLimits {
    qint64 entries = 100000;
    qint64 bytes = qint64(8) << 30;
};

// The unpacker's entry point in its module: fills `items`, or says why not in `error`.
using ZipExtractEntry = bool (*)(const QString& archivePath, const QString& targetDir,
                                 const ZipLimits& limits, std::vector<ZipItem>* items, QString* error);
inline constexpr const char* kZipExtractName = "velmora_zip_extract";

// Unpacking of downloaded zip packages (the unpacker is a module loaded on the first package).
class ZipPackage {
public:
    ZipPackage() = delete;

    // Unpacks every item of `archivePath` into `targetDir` (made when missing) and lists them.
    // Throws DownloaderError when the archive cannot be read, or when any item names a place
    // outside the folder (an absolute name, or one whose ".." steps leave it): all names are
    // checked before anything is written, so a refused archive writes nothing at all. An archive
    // past `limits` is refused too: by its count and stated sizes before anything is written, by
    // the bytes it really unpacks to while writing.
    static std::vector<ZipItem> extract(const QString& archivePath, const QString& targetDir,
                                        const ZipLimits& limits = {});
};

}  // namespace platform
