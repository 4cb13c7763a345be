#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

#include "app/models/download_object.h"

class QWidget;

namespace app {

// The student dismissed the save dialog: callers stay silent about it.
class UserCancelledExportException : public std::runtime_error {
public:
    UserCancelledExportException()
        : std::runtime_error("UserCancelledExportException: user dismissed the Save-As dialog") {}
};

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saves a file where the student picks in the save dialog. The place is asked before any byte is
// loaded, so a dismissed dialog never downloads anything.
class ExportService {
public:
    ExportService() = delete;

    struct Request {
        QString title;
        DownloadContentType contentType = DownloadContentType::pdf;
        std::optional<QString> url;
        std::optional<QString> cachedFilePath;
        std::optional<QByteArray> fileAsBytes;
    };

    // The saved path. Throws UserCancelledExportException for a dismissed dialog, ExportError
    // (or the fetch's DownloadError) for every other failure; nothing is written then.
    static QCoro::Task<QString> exportToDevice(Request request, QWidget* dialogParent = nullptr);

    // ".mp4", ".pdf", or for other documents "." and the URL's extension.
    static QString getFileExtension(DownloadContentType contentType, const std::optional<QString>& url);
    // The name the dialog suggests: every character outside A-Z, a-z and 0-9 becomes a blank.
    static QString suggestedName(const QString& title, const QString& extension);
    // The dialog's one type group, e.g. "PDF (*.pdf)".
    static QString typeGroup(const QString& extension);

    // The save dialog's object name, for the program's tests.
    static constexpr const char* kDialogName = "exportSaveDialog";

private:
    static QCoro::Task<QString> resolveDesktopSaveLocation(QString extension, QString suggested,
                                                           QWidget* parent);
    static QCoro::Task<QByteArray> loadFileBytes(Request request);
    static void writeFile(const QByteArray& bytes, const QString& path);
};

}  // namespace app
