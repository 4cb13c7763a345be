#include "platform/embedder/local_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

QHash<QString, QString>& LocalPages::directories() {
    static QHash<QString, QString> table;
    return table;
}

QHash<QString, QByteArray>& LocalPages::pages() {
    static QHash<QString, QByteArray> table;
    return table;
}

void LocalPages::setDirectory(const QString& host, const QString& directory) {
    directories().insert(host.toLower(), directory);
}

QString LocalPages::directory(const QString& host) { return directories().value(host.toLower()); }

QUrl LocalPages::putPage(const QString& host, QByteArray html) {
    static quint64 next = 0;
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(host);
    url.setPath(QString::fromLatin1(kPagePrefix) + QString::number(++next) + QStringLiteral(".html"));
    pages().insert(url.toString(), std::move(html));
    return url;
}

void LocalPages::removePage(const QUrl& url) {
    pages().remove(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
}

bool LocalPages::isLocal(const QUrl& url) { return url.scheme() == QString::fromLatin1(kScheme); }

std::optional<LocalPages::Reply> LocalPages::read(const QUrl& url) {
    if (!isLocal(url)) return std::nullopt;
    const QUrl bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (auto it = pages().constFind(bare.toString()); it != pages().constEnd())
        return Reply{*it, QByteArrayLiteral("text/html")};
    const QString root = directory(url.host());
    if (root.isEmpty()) return std::nullopt;
    // Only files beneath the folder: ".." and links out of it are refused.
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QString path =
        QFileInfo(QDir(root).filePath(QDir::cleanPath(url.path()).mid(1))).canonicalFilePath();
    if (rootPath.isEmpty() || path.isEmpty() || !path.startsWith(rootPath + QLatin1Char('/')))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray type = QByteArrayLiteral("application/octet-stream");
    if (suffix == u"css")
        type = QByteArrayLiteral("text/css");
    else if (suffix == u"js")
        type = QByteArrayLiteral("text/javascript");
    else if (suffix == u"woff2")
        type = QByteArrayLiteral("font/woff2");
    else if (suffix == u"woff")
        type = QByteArrayLiteral("font/woff");
    else if (suffix == u"ttf")
        type = QByteArrayLiteral("font/ttf");
    else if (suffix == u"html")
        type = QByteArrayLiteral("text/html");
    return Reply{file.readAll(), type};
}

}  // namespace platform
