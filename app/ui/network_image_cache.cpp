#include "app/ui/network_image_cache.h"

#include "app/api/http_reply_reader.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QThreadPool>

namespace app {

namespace {

constexpr qint64 kDiskCacheBytes = 200LL * 1024 * 1024;
constexpr int kMemoryCacheKiB = 64 * 1024;
// No picture a page shows comes near this; a larger answer is not held to be decoded.
constexpr qint64 kMaxImageBytes = 32LL * 1024 * 1024;

// Decodes straight to a bounded size: a huge picture is never held at full resolution.
QImage decodeBounded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > NetworkImageCache::kMaxStoredSize.width() ||
                           size.height() > NetworkImageCache::kMaxStoredSize.height())) {
        reader.setScaledSize(size.scaled(NetworkImageCache::kMaxStoredSize, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace

NetworkImageCache::NetworkImageCache(const QString& cacheDir, QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_memory(kMemoryCacheKiB) {
    QString dir = cacheDir;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    }
    auto* disk = new QNetworkDiskCache(this);
    disk->setCacheDirectory(dir);
    disk->setMaximumCacheSize(kDiskCacheBytes);
    m_network->setCache(disk);
    connect(m_network, &QNetworkAccessManager::finished, this, &NetworkImageCache::finished);
}

NetworkImageCache::~NetworkImageCache() = default;

NetworkImageCache& NetworkImageCache::instance() {
    static auto* cache = new NetworkImageCache();
    return *cache;
}

QString NetworkImageCache::key(const QUrl& url, const QSize& size) {
    return url.toString() + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

QPixmap NetworkImageCache::cached(const QUrl& url, const QSize& displaySize) const {
    if (auto* pixmap = m_memory.object(key(url, displaySize))) return *pixmap;
    return {};
}

void NetworkImageCache::clearMemory() { m_memory.clear(); }

void NetworkImageCache::load(const QUrl& url, const QSize& displaySize, QObject* receiver,
                             Callback callback) {
    if (!url.isValid() || url.scheme().isEmpty()) {
        callback(QPixmap());
        return;
    }
    if (auto pixmap = cached(url, displaySize); !pixmap.isNull()) {
        callback(pixmap);
        return;
    }
    auto& waiters = m_waiting[url];
    const bool first = waiters.empty();
    waiters.push_back({displaySize, receiver, std::move(callback)});
    if (!first) return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    ++m_networkRequests;
    HttpReplyReader::limitAnswerSize(m_network->get(request), kMaxImageBytes);
}

void NetworkImageCache::finished(QNetworkReply* reply) {
    reply->deleteLater();
    const QUrl url = reply->request().url();
    if (reply->error() != QNetworkReply::NoError) {
        decoded(url, QImage());
        return;
    }
    QByteArray bytes = reply->readAll();
    QPointer<NetworkImageCache> self(this);
    QThreadPool::globalInstance()->start([self, url, bytes = std::move(bytes)] {
        QImage image = decodeBounded(bytes);
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, url, image = std::move(image)] {
                if (self) self->decoded(url, image);
            },
            Qt::QueuedConnection);
    });
}

void NetworkImageCache::decoded(const QUrl& url, const QImage& image) {
    auto waiters = m_waiting.take(url);
    if (!image.isNull()) ++m_decoded;
    for (auto& waiter : waiters) {
        if (!waiter.receiver) continue;
        QPixmap pixmap;
        if (!image.isNull()) {
            const QString k = key(url, waiter.size);
            if (auto* hit = m_memory.object(k)) {
                pixmap = *hit;
            } else {
                QImage sized =
                    waiter.size.isEmpty()
                        ? image
                        : image.scaled(waiter.size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
                const int cost = static_cast<int>(std::max<qsizetype>(1, sized.sizeInBytes() / 1024));
                pixmap = QPixmap::fromImage(sized);
                m_memory.insert(k, new QPixmap(pixmap), cost);
            }
        }
        waiter.callback(pixmap);
    }
}

}  // namespace app
