#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <qcoro/qcorotask.h>

namespace app {

// A plain GET of a file's bytes with the given headers, whatever the body's type.
class FileFetch {
public:
    FileFetch() = delete;

    struct Answer {
        int statusCode = 0;
        QByteArray body;
    };

    // A study-material file (a PDF, a picture) is held whole before it is stored or shown; one
    // larger than this is refused.
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

    // The answer, whatever its status; a body past kMaxFileBytes throws DownloadError. No answer at all
    // (refused, unreachable) throws DownloadError with the network's reason.
    static QCoro::Task<Answer> get(QString url, QMap<QString, QString> headers);

    // A local copy of the document at `link` (fetched with the referer), kept in the user's cache
    // folder under a name made from a hash of the link, so a second ask reads no network. Throws
    // DownloadError when it cannot be fetched or stored.
    static QCoro::Task<QString> fetchLocalPdfCopy(QString link);
    static QString localPdfCopyPath(const QString& link);
};

}  // namespace app
