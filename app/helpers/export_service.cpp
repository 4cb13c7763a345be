/*
 * Copies a document to a place the user picks. exportToDevice() works out the extension and the
 * suggested name, waits for the save dialog, then loads the bytes and writes them. The bytes come
 * from the first usable source: the cached file, the bytes in memory, then a download. A failing
 * step throws, so the steps after it do not run.
 */
#include "app/helpers/export_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <qcoro/qcorosignal.h>

#include "app/helpers/ui_helper.h"
#include "app/storage/default_config.h"
#include "app/storage/download_helper.h"
#include "app/storage/file_fetch.h"
#include "platform/embedder/private_files.h"

namespace app {

// Videos and PDFs ignore the URL. The others type takes its extension from it, so a missing or
// empty one throws here, before a dialog has opened.
QString ExportService::getFileExtension(DownloadContentType contentType, const std::optional<QString>& url) {
    switch (contentType) {
        case DownloadContentType::video:
            return u".mp4"_qs;
        case DownloadContentType::pdf:
            return u".pdf"_qs;
        case DownloadContentType::others:
            break;
    }
    if (!url || url->isEmpty())
        throw ExportError("ExportService: URL required for DownloadContentType.others");
    return u'.' + DownloadHelper::getExtensionFromUrl(*url);
}

QString ExportService::suggestedName(const QString& title, const QString& extension) {
    return UIHelper::replaceSpecialCharacters(title) + extension;
}

QString ExportService::typeGroup(const QString& extension) {
    const QString bare = extension.mid(1);
    return bare.toUpper() + u" (*."_qs + bare + u')';
}

QCoro::Task<QString> ExportService::exportToDevice(Request request, QWidget* dialogParent) {
    // The name and extension are read first because the request is moved into loadFileBytes()
    // further down.
    const QString extension = getFileExtension(request.contentType, request.url);
    const QString suggested = suggestedName(request.title, extension);
    const QString target = co_await resolveDesktopSaveLocation(extension, suggested, dialogParent);
    const QByteArray bytes = co_await loadFileBytes(std::move(request));
    writeFile(bytes, target);
    co_return target;
}

QCoro::Task<QString> ExportService::resolveDesktopSaveLocation(QString extension, QString suggested,
                                                               QWidget* parent) {
    // The dialog can be destroyed with its parent while this coroutine is suspended; the QPointer
    // then turns null, which the lines after the wait check before touching it.
    QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent : QApplication::activeWindow());
    dialog->setObjectName(QString::fromLatin1(kDialogName));
    // Not deleted on close: that deletion can come before the wait below is woken, which then
    // never is.
    // Qt's own dialog, the same on every desktop and reachable by the program's tests.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(typeGroup(extension));
    // Given without the dot: a name typed without a suffix gets this one, so "notes" becomes
    // "notes.pdf".
    dialog->setDefaultSuffix(extension.mid(1));
    dialog->selectFile(suggested);
    // open() returns at once, unlike exec(), so no nested event loop runs while the coroutine
    // waits for finished().
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog) dialog->deleteLater();
    if (result != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty())
        throw UserCancelledExportException();
    co_return chosen.first();
}

QCoro::Task<QByteArray> ExportService::loadFileBytes(Request request) {
    // An empty path, byte array or URL counts as missing and leads to the next source. A cached
    // file that exists but cannot be opened ends in an error instead.
    if (request.cachedFilePath && !request.cachedFilePath->isEmpty()) {
        QFile cached(*request.cachedFilePath);
        // A cached file that is gone falls through to the next source.
        if (cached.exists()) {
            if (!cached.open(QIODevice::ReadOnly))
                throw ExportError("ExportService: cannot read " + request.cachedFilePath->toStdString());
            co_return cached.readAll();
        }
    }
    if (request.fileAsBytes && !request.fileAsBytes->isEmpty()) co_return *request.fileAsBytes;
    if (request.url && !request.url->isEmpty()) {
        QMap<QString, QString> headers = DefaultConfig::getRefererHeader();
        const FileFetch::Answer answer = co_await FileFetch::get(*request.url, std::move(headers));
        // Any status but 200 is an error, even another success code such as 204, so the body of an
        // error answer is not saved as the document.
        if (answer.statusCode != 200)
            throw ExportError("ExportService: failed to download file. Status: " +
                              std::to_string(answer.statusCode));
        co_return answer.body;
    }
    throw ExportError("ExportService: no byte source provided (cachedFilePath, fileAsBytes, or url)");
}

void ExportService::writeFile(const QByteArray& bytes, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw ExportError("ExportService: cannot make the folder of " + path.toStdString());
    QFile file(path);
    // Must be asked before open(), which creates the file. A file that is overwritten keeps the
    // permissions it had.
    const bool made = !file.exists();
    // flush() brings out errors of data still in QFile's buffer; the destructor would close the
    // file without reporting them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw ExportError("ExportService: cannot write " + path.toStdString());
    // The program keeps its own files private; one saved for use elsewhere is made as the user's
    // other files are.
    if (made) file.setPermissions(platform::PrivateFiles::sharedFilePermissions());
}

}  // namespace app
