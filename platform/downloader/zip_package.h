#pragma once

#include <QString>
#include <vector>

namespace platform {

// One item of an unpacked archive: its name as stored, and whether it is a file (else a folder).
struct ZipItem {
    QString name;
    bool isFile = true;
    bool operator==(const ZipItem&) const = default;
};

// Unpacking of downloaded zip packages.
class ZipPackage {
public:
    ZipPackage() = delete;

    // Unpacks every item of `archivePath` into `targetDir` (made when missing) and lists them.
    // Throws DownloaderError when the archive cannot be read, or when any item names a place
    // outside the folder (an absolute name, or one whose ".." steps leave it): all names are
    // checked before anything is written, so a refused archive writes nothing at all.
    static std::vector<ZipItem> extract(const QString& archivePath, const QString& targetDir);
};

}  // namespace platform
