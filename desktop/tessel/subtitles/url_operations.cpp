/*
 * Fetches bytes from local files or over the network, classifies URLs, builds service URLs and
 * stores downloads. data() and download() share fetch(), which reads local files directly and
 * sends the rest through send(); request() uses send() with its own verb and headers. Failures of
 * reading or transport travel as UrlLoadError, which download() turns into false. Functions that
 * build or check a URL or a name return nullopt for input they refuse.
 */
#include "desktop/tessel/subtitles/url_operations.h"

#include "desktop/tessel/subtitles/url_load_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>
#include <qcoro/qcoronetworkreply.h>

namespace tessel {

namespace {

// Works only for an existing regular local file, because the MIME lookup may examine the content
// as well as the name. Remote URLs and folders give false.
bool conformsTo(const QUrl& url, QStringView topLevel) {
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile()) return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (!type.isValid()) return false;
    if (type.name().startsWith(topLevel)) return true;
    // A type can carry another top-level name and still inherit from a matching one, so its
    // ancestors are searched too.
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.begin(), ancestors.end(),
                       [&](const QString& a) { return a.startsWith(topLevel); });
}

// Goes by the name alone, so it also works for remote URLs. Taking url.path() leaves the query
// out, and lower-casing lets "Movie.SRT" match "srt".
bool hasExtension(const QUrl& url, std::initializer_list<QStringView> extensions) {
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    return std::any_of(extensions.begin(), extensions.end(), [&](QStringView e) { return suffix == e; });
}

struct Fetched {
    QByteArray body;
    QString suggestedName;
};

// The file name an answer suggests in its Content-Disposition header.
QString dispositionFileName(const QByteArray& header) {
    QString name;
    for (const QByteArray& rawPart : header.split(';')) {
        const QByteArray part = rawPart.trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = part.left(eq).trimmed().toLower();
        QByteArray value = part.mid(eq + 1).trimmed();
        // The extended form returns at once and so wins over a plain filename, whichever comes
        // first. From UTF-8''a%20b.srt the part after the last quote is decoded to "a b.srt".
        if (key == "filename*") {
            // RFC 5987: charset'language'percent-encoded
            const qsizetype quote = value.lastIndexOf('\'');
            return QString::fromUtf8(QByteArray::fromPercentEncoding(value.mid(quote + 1)));
        }
        if (key == "filename") {
            // Surrounding quotes are removed only as a pair; the size test keeps a single quote
            // character from counting as both ends.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            name = QString::fromUtf8(value);
        }
    }
    return name;
}

struct Answer {
    QByteArray body;
    QByteArray disposition;
};

// One request with the shared rules: 60 s time-out, a body of at most kMaxBodyBytes, and a status
// outside 2xx counted as a failure.
QCoro::Task<Answer> send(QNetworkRequest request, QByteArray verb) {
    // Declared before the reply so that it is destroyed after it. Both live in the coroutine frame
    // while the request is suspended.
    QNetworkAccessManager manager;
    request.setTransferTimeout(60'000);
    // A POST carries an empty body with its length: servers refuse one of unknown length.
    std::unique_ptr<QNetworkReply> reply(
        verb == "GET" ? manager.get(request) : manager.sendCustomRequest(request, verb, QByteArray()));
    bool tooLarge = false;
    QNetworkReply* raw = reply.get();
    // Checking during the transfer stops an oversized answer early instead of after it has all
    // been received. A body of exactly kMaxBodyBytes still passes.
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw, &tooLarge](qint64 received, qint64) {
        if (received <= kMaxBodyBytes) return;
        tooLarge = true;
        raw->abort();
    });
    co_await reply.get();
    // Tested before the reply's own error because abort() also sets one, which would hide the real
    // reason.
    if (tooLarge) throw UrlLoadError(QStringLiteral("The answer is larger than %1 bytes").arg(kMaxBodyBytes));
    // Reads as 0 when there is no HTTP status, for example after a failed connection, which is why
    // the range check below exempts 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) throw UrlLoadError(reply->errorString(), status);
    if (status != 0 && (status < 200 || status > 299))
        throw UrlLoadError(QStringLiteral("HTTP status %1").arg(status), status);
    co_return Answer{reply->readAll(), reply->rawHeader("Content-Disposition")};
}

// The parameters are taken by value because a coroutine may outlive the caller's arguments while
// it is suspended.
QCoro::Task<Fetched> fetch(QUrl url, std::optional<QString> userAgent) {
    if (url.isLocalFile()) co_return Fetched{readLocalFile(url.toLocalFile()), url.fileName()};
    QNetworkRequest request(url);
    if (userAgent) request.setHeader(QNetworkRequest::UserAgentHeader, *userAgent);
    Answer answer = co_await send(request, QByteArrayLiteral("GET"));
    QString suggested = dispositionFileName(answer.disposition);
    // Without a name in the header, the last path segment of the requested URL is used. It may be
    // empty too, which download() handles.
    if (suggested.isEmpty()) suggested = url.fileName();
    co_return Fetched{std::move(answer.body), suggested};
}

}  // namespace

QByteArray readLocalFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw UrlLoadError(file.errorString());
    if (file.size() > kMaxBodyBytes)
        throw UrlLoadError(QStringLiteral("The file is larger than %1 bytes").arg(kMaxBodyBytes));
    // The bounded read holds the limit even if the file grows after its size was checked.
    return file.read(kMaxBodyBytes);
}

QCoro::Task<QByteArray> request(QUrl url, QByteArray verb,
                                std::vector<std::pair<QByteArray, QByteArray>> headers) {
    QNetworkRequest request(url);
    // setRawHeader() overwrites, so when a name appears twice in the list the later value is sent.
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    Answer answer = co_await send(request, verb);
    co_return std::move(answer.body);
}

bool isMovie(const QUrl& url) { return conformsTo(url, u"video/"); }
bool isAudio(const QUrl& url) { return conformsTo(url, u"audio/"); }
bool isSubtitle(const QUrl& url) { return hasExtension(url, {u"ass", u"srt", u"ssa", u"vtt"}); }
bool isPlaylist(const QUrl& url) { return hasExtension(url, {u"cue", u"m3u", u"pls"}); }

QCoro::Task<QByteArray> data(QUrl url, std::optional<QString> userAgent) {
    Fetched fetched = co_await fetch(std::move(url), std::move(userAgent));
    co_return std::move(fetched.body);
}

// Creates the folder, with missing parents, under the cache location or under ~/.cache when the
// platform names none. The result is empty when a link stands at that path.
QString privateFolder(const QString& name) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = base + u'/' + name;
    QDir().mkpath(folder);
    // A link planted in our place could send our files elsewhere.
    if (QFileInfo(folder).isSymLink()) return {};
    // Set on every call, since mkpath() leaves the permissions of an existing folder as they are.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString downloadFolder() { return privateFolder(QStringLiteral("subtitle-downloads")); }

std::optional<QString> safeFileName(const QString& suggested) {
    QString name = suggested;
    // Both separators are cut whatever the platform, because the name may come from a server:
    // "a/b\c.srt" becomes "c.srt".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0) name = name.mid(slash + 1);
    name = name.trimmed();
    // A suggestion ending in a separator has nothing left here, and the dot names stand for
    // folders.
    if (name.isEmpty() || name == u"." || name == u"..") return std::nullopt;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return std::nullopt;
    return name;
}

QCoro::Task<bool> download(QUrl url, std::optional<QString> userAgent, DownloadCompletion completion) {
    Fetched fetched;
    try {
        // `url` is copied, not moved, because its file name is needed again below.
        fetched = co_await fetch(url, std::move(userAgent));
    } catch (const UrlLoadError&) {
        co_return false;
    }
    // QTemporaryFile deletes its file when this object goes away at the end of the coroutine. The
    // completion must therefore move or copy the file before it returns.
    QTemporaryFile file(downloadFolder() + QStringLiteral("/download-XXXXXX"));
    // The flush pushes buffered bytes to disk, so the completion can read the full content through
    // the path. A short write counts as a failure.
    if (!file.open() || file.write(fetched.body) != fetched.body.size() || !file.flush()) co_return false;
    // Falls back in steps: the suggested name, then the one in the URL, then the temporary file's
    // own, so the completion gets a name even when a server offers none.
    const QString name =
        safeFileName(fetched.suggestedName)
            .value_or(safeFileName(url.fileName()).value_or(QFileInfo(file.fileName()).fileName()));
    if (completion) completion(name, QUrl::fromLocalFile(file.fileName()));
    co_return true;
}

std::optional<QUrl> components(const QUrl& url, const QUrl& base) {
    // A relative reference is resolved like a link in a document: "c.ts" against a base path of
    // /a/b.m3u gives /a/c.ts. Without a valid base it passes through unchanged.
    const QUrl resolved = url.isRelative() && base.isValid() ? base.resolved(url) : url;
    if (!resolved.isValid() || resolved.isEmpty()) return std::nullopt;
    return resolved;
}

std::optional<QUrl> addQueryItems(const QUrl& url, const std::vector<std::pair<QString, QString>>& items) {
    std::optional<QUrl> result = components(url);
    if (!result) return std::nullopt;
    QByteArray query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty()) query += '&';
        // Encoding each name and value by itself keeps their own & and = apart from the
        // separators: name "q" with value "a&b c" becomes q=a%26b%20c. Only / and ? are exempted,
        // as both may stand in a query.
        query += name.toUtf8().toPercentEncoding("/?") + '=' + value.toUtf8().toPercentEncoding("/?");
    }
    // The text is already percent-encoded, so strict mode takes it as it is instead of repairing
    // it.
    result->setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    if (!result->isValid()) return std::nullopt;
    return result;
}

std::optional<QUrl> serviceAddress(const QUrl& base, const QString& path) {
    if (!base.isValid() || base.host().isEmpty()) return std::nullopt;
    const QString scheme = base.scheme().toLower();
    const bool loopback = base.host() == u"127.0.0.1" || base.host() == u"localhost" || base.host() == u"::1";
    // Plain http is accepted only for the three loopback names; other hosts need https.
    if (scheme != u"https" && !(scheme == u"http" && loopback)) return std::nullopt;
    QUrl address = base;
    QString basePath = address.path();
    while (basePath.endsWith(u'/')) basePath.chop(1);
    // Trailing slashes of the base are gone, so `path` has to bring its own leading one: "/api/"
    // with "/v1" gives "/api/v1".
    address.setPath(basePath + path);
    return address;
}

// Unlike serviceAddress(), this accepts http for any host. Strict parsing refuses malformed text
// that QUrl would otherwise try to correct, and a link without a host gives nothing.
std::optional<QUrl> serviceLink(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url;
}

// Gives 32 lower-case hexadecimal digits, also for empty input.
QString md5(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Hashes the UTF-8 form, so a text and its UTF-8 bytes give the same digest.
QString md5(const QString& text) { return md5(text.toUtf8()); }

}  // namespace tessel
