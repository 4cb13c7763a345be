#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// Pages and files that web views load from the app itself, under the scheme kScheme: one host
// per folder of files (set by the app) and pages the app makes at run time, which live until
// they are removed. Nothing under the scheme comes from the network. Held in this shared library
// so the app and the browser module see one table.
class LocalPages {
public:
    static constexpr const char* kScheme = "velmora-local";
    static constexpr const char* kPagePrefix = "/page/";

    // Files of `host` come from `directory` (a path beneath it; nothing outside).
    static void setDirectory(const QString& host, const QString& directory);
    static QString directory(const QString& host);
    // Paths of `host` under `pathPrefix` ("/pdfjs") come from `directory`, beneath it only; the
    // longest prefix wins over shorter ones and over the host's folder.
    static void mount(const QString& host, const QString& pathPrefix, const QString& directory);
    // A file the app holds in memory at `path` of `host`, over any folder's.
    static void putFile(const QString& host, const QString& path, QByteArray body, QByteArray mimeType);
    // The local file `filePath` answers "/document?src=KEY" on `host`: a document the app fetched
    // itself, handed to a page without the page reaching the network.
    static void putDocument(const QString& host, const QString& key, const QString& filePath);
    static void removeDocument(const QString& host, const QString& key);
    static constexpr const char* kDocumentPath = "/document";
    // Stores `html` and yields its address on `host`.
    static QUrl putPage(const QString& host, QByteArray html);
    static void removePage(const QUrl& url);
    // The bytes and type for a request, or none.
    struct Reply {
        QByteArray body;
        QByteArray mimeType;
    };
    static std::optional<Reply> read(const QUrl& url);
    static bool isLocal(const QUrl& url);

private:
    static std::optional<Reply> readFile(const QString& root, const QString& relativePath);
    static QHash<QString, QString>& directories();
    static QHash<QString, QByteArray>& pages();
    static QHash<QString, Reply>& files();
    static QHash<QString, QString>& documents();
};

}  // namespace platform
