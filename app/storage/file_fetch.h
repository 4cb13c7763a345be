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

    // The answer, whatever its status. No answer at all (refused, unreachable) throws
    // DownloadError with the network's reason.
    static QCoro::Task<Answer> get(QString url, QMap<QString, QString> headers);
};

}  // namespace app
