/*
 * Serves web view requests under the app's own scheme from four tables that last as long as the
 * process. The setters fill the tables, and read() searches them in a fixed order: a stored page
 * by its whole address, then the document path, a file held in memory, the closest mounted folder,
 * and last the host's own folder. Setters and lookups build their keys alike, with the host in
 * lower case and paths cleaned, so a change to one side must be made on the other.
 */
#include "platform/embedder/local_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

namespace platform {

// Holds two kinds of key: a bare lower-case host for its own folder, and host, space, prefix for a
// mount. The space keeps them apart.
QHash<QString, QString>& LocalPages::directories() {
    static QHash<QString, QString> table;
    return table;
}

QHash<QString, QByteArray>& LocalPages::pages() {
    static QHash<QString, QByteArray> table;
    return table;
}

QHash<QString, LocalPages::Reply>& LocalPages::files() {
    static QHash<QString, Reply> table;
    return table;
}

QHash<QString, QString>& LocalPages::documents() {
    static QHash<QString, QString> table;
    return table;
}

namespace {

// Keys of the host tables: the host, a space, then the path or the document key.
QString keyOf(const QString& host, const QString& rest) { return host.toLower() + u' ' + rest; }

// Only the last suffix counts, in any case: "viewer.min.JS" gives text/javascript. An unknown or
// absent suffix gives application/octet-stream.
QByteArray mimeTypeOf(const QString& path) {
    static const QHash<QString, QByteArray> types{
        {u"css"_qs, "text/css"},          {u"js"_qs, "text/javascript"},    {u"mjs"_qs, "text/javascript"},
        {u"woff2"_qs, "font/woff2"},      {u"woff"_qs, "font/woff"},        {u"ttf"_qs, "font/ttf"},
        {u"html"_qs, "text/html"},        {u"svg"_qs, "image/svg+xml"},     {u"png"_qs, "image/png"},
        {u"gif"_qs, "image/gif"},         {u"json"_qs, "application/json"}, {u"pdf"_qs, "application/pdf"},
        {u"properties"_qs, "text/plain"},
    };
    return types.value(QFileInfo(path).suffix().toLower(), QByteArrayLiteral("application/octet-stream"));
}

}  // namespace

// Cleaning turns "/pdfjs/" into "/pdfjs", the form that read() reaches when it climbs the path.
void LocalPages::mount(const QString& host, const QString& pathPrefix, const QString& directory) {
    directories().insert(keyOf(host, QDir::cleanPath(pathPrefix)), directory);
}

void LocalPages::putFile(const QString& host, const QString& path, QByteArray body, QByteArray mimeType) {
    files().insert(keyOf(host, QDir::cleanPath(path)), Reply{std::move(body), std::move(mimeType)});
}

// Only the path is stored; the file is opened at each request, so it must still exist then. The
// key keeps its case.
void LocalPages::putDocument(const QString& host, const QString& key, const QString& filePath) {
    documents().insert(keyOf(host, key), filePath);
}

void LocalPages::removeDocument(const QString& host, const QString& key) {
    documents().remove(keyOf(host, key));
}

std::optional<LocalPages::Reply> LocalPages::readFile(const QString& root, const QString& relativePath) {
    // Only files beneath the folder: ".." and links out of it are refused.
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    // Resolves links and "..", and is empty for a missing file. The slash added in the test below
    // keeps out siblings: with root /srv/a, /srv/ab/x does not start with /srv/a/.
    const QString path = QFileInfo(QDir(root).filePath(relativePath)).canonicalFilePath();
    if (rootPath.isEmpty() || path.isEmpty() || !path.startsWith(rootPath + QLatin1Char('/')))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return Reply{file.readAll(), mimeTypeOf(path)};
}

void LocalPages::setDirectory(const QString& host, const QString& directory) {
    directories().insert(host.toLower(), directory);
}

QString LocalPages::directory(const QString& host) { return directories().value(host.toLower()); }

QUrl LocalPages::putPage(const QString& host, QByteArray html) {
    // Counts up and never goes back, so the address of a removed page is not given to a later one.
    // The first page is /page/1.html.
    static quint64 next = 0;
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(host);
    url.setPath(QString::fromLatin1(kPagePrefix) + QString::number(++next) + QStringLiteral(".html"));
    pages().insert(url.toString(), std::move(html));
    return url;
}

void LocalPages::removePage(const QUrl& url) {
    // The key was stored without query or fragment, so both are taken off before the lookup.
    pages().remove(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
}

bool LocalPages::isLocal(const QUrl& url) { return url.scheme() == QString::fromLatin1(kScheme); }

std::optional<LocalPages::Reply> LocalPages::read(const QUrl& url) {
    if (!isLocal(url)) return std::nullopt;
    const QUrl bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (auto it = pages().constFind(bare.toString()); it != pages().constEnd())
        return Reply{*it, QByteArrayLiteral("text/html")};
    const QString path = QDir::cleanPath(url.path());
    if (path == QLatin1String(kDocumentPath)) {
        // Decoded in full to match the plain key given to putDocument(): "a%2Fb" looks up "a/b".
        const QString key = QUrlQuery(url).queryItemValue(u"src"_qs, QUrl::FullyDecoded);
        const QString file = documents().value(keyOf(url.host(), key));
        // An unknown key ends the search here; the folders are not tried for the document path.
        if (file.isEmpty()) return std::nullopt;
        QFile document(file);
        if (!document.open(QIODevice::ReadOnly)) return std::nullopt;
        return Reply{document.readAll(), QByteArrayLiteral("application/pdf")};
    }
    if (auto it = files().constFind(keyOf(url.host(), path)); it != files().constEnd()) return *it;
    // The longest mounted prefix of the path, else the host's own folder.
    for (QString prefix = path; !prefix.isEmpty() && prefix != u"/"; prefix = QFileInfo(prefix).path()) {
        // For /pdfjs/web/viewer.html this tries the whole path, then /pdfjs/web, then /pdfjs. The
        // first mount found decides, even when the file is missing from it.
        const QString mounted = directories().value(keyOf(url.host(), prefix));
        // Skips the prefix and its slash: 6 + 1 characters for /pdfjs, leaving web/viewer.html.
        if (!mounted.isEmpty()) return readFile(mounted, path.mid(prefix.size() + 1));
    }
    const QString root = directory(url.host());
    if (root.isEmpty()) return std::nullopt;
    // The leading slash must go, since QDir::filePath() returns an absolute path as it is and
    // would ignore the root.
    return readFile(root, path.mid(1));
}

}  // namespace platform
