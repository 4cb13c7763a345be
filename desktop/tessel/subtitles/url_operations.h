#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace tessel {

// What kind of file a URL names. Movie and audio need an existing local file and go by its MIME
// type (subtypes count); subtitle and playlist go by the lower-cased extension.
bool isMovie(const QUrl& url);
bool isAudio(const QUrl& url);
bool isSubtitle(const QUrl& url);
bool isPlaylist(const QUrl& url);

// The most any subtitle file or service answer may hold; a larger one is a failure, not read whole.
inline constexpr qint64 kMaxBodyBytes = 8 * 1024 * 1024;

// The bytes of a local file of at most kMaxBodyBytes; throws UrlLoadError. Blocking.
QByteArray readLocalFile(const QString& path);

// One request with `verb` and raw headers (never logged), no body; the answer's body. Transport
// failures, a status outside 2xx and an answer over kMaxBodyBytes throw UrlLoadError.
QCoro::Task<QByteArray> request(QUrl url, QByteArray verb,
                                std::vector<std::pair<QByteArray, QByteArray>> headers = {});

// The bytes of a local file, or of one GET (60 s time-out, optional "User-Agent"). A read error, a
// transport failure or a status outside 2xx throws UrlLoadError: an error page is not the file.
QCoro::Task<QByteArray> data(QUrl url, std::optional<QString> userAgent = std::nullopt);

// Downloads the URL into a file of our own in the per-user download folder and calls `completion`
// with the answer's suggested file name (its base name only; the URL's last path component when it
// suggests none or an unusable one) and that file's URL. The file exists only while `completion`
// runs. On failure `completion` is not called; the task's result says whether it was.
using DownloadCompletion = std::function<void(const QString& fileName, const QUrl& localFile)>;
QCoro::Task<bool> download(QUrl url, std::optional<QString> userAgent, DownloadCompletion completion);

// A folder of ours under the user's cache location, made private to the user (0700); empty when
// it cannot be used.
QString privateFolder(const QString& name);

// The folder downloads go to: private to the user (0700), under the user's cache location.
QString downloadFolder();

// A suggested file name reduced to a safe base name, or nothing when none is left.
std::optional<QString> safeFileName(const QString& suggested);

// The URL with its query replaced by these items, names and values percent-encoded so that only
// letters, digits and "-._~/?" stay as they are; none for a URL that is not valid.
std::optional<QUrl> addQueryItems(const QUrl& url, const std::vector<std::pair<QString, QString>>& items);

// The URL resolved against `base` when it is relative; none when the result is not valid.
std::optional<QUrl> components(const QUrl& url, const QUrl& base = {});

// A service's address with `path` added, accepted only over https (plain http only to this
// machine, which no credential leaves); none otherwise.
std::optional<QUrl> serviceAddress(const QUrl& base, const QString& path);

// A link taken from a service's answer: only an absolute http or https URL is one.
std::optional<QUrl> serviceLink(const QString& text);

// MD5 as 32 lower-case hex digits; text is digested as UTF-8.
QString md5(const QByteArray& bytes);
QString md5(const QString& text);

}  // namespace tessel
