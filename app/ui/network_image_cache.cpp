#include "app/ui/network_image_cache.h"

#include "app/api/http_reply_reader.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>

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

// The picture as the memory cache keeps it for `displaySize`: covering each side given (a side
// of 0 is not given, so a row's thumbnail of a fixed height is kept at that height, not at the
// stored size), in the screen's pixels, and never enlarged.
QImage keptSize(const QImage& image, const QSize& displaySize) {
    if (displaySize.width() <= 0 && displaySize.height() <= 0) return image;
    const QSize pixels = (QSizeF(displaySize) * qGuiApp->devicePixelRatio()).toSize();
    const QSize target = image.size().scaled(pixels, Qt::KeepAspectRatioByExpanding);
    if (target.width() >= image.width() || target.isEmpty()) return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// The access manager and its disk cache, on the fetching thread: it fetches an address (from the
// disk cache when it has it) and hands the answer's bytes to the decoders, which hand the picture
// to the cache on the UI thread.
class NetworkImageCache::Fetcher : public QObject {
public:
    Fetcher(NetworkImageCache* cache, QString dir) : m_cache(cache), m_dir(std::move(dir)) {}

    void fetch(const QUrl& url) {
        if (!m_network) setUp();
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        HttpReplyReader::limitAnswerSize(m_network->get(request), kMaxImageBytes);
    }

private:
    void setUp() {
        m_network = new QNetworkAccessManager(this);
        auto* disk = new QNetworkDiskCache(m_network);
        disk->setCacheDirectory(m_dir);
        disk->setMaximumCacheSize(kDiskCacheBytes);
        m_network->setCache(disk);
        connect(m_network, &QNetworkAccessManager::finished, this, &Fetcher::finished);
    }

    void finished(QNetworkReply* reply) {
        reply->deleteLater();
        const QUrl url = reply->request().url();
        NetworkImageCache* cache = m_cache;
        if (reply->error() != QNetworkReply::NoError) {
            deliver(cache, url, QImage());
            return;
        }
        // The cache outlives its decoders: it waits for them before it goes.
        cache->m_decoders.start(
            [cache, url, bytes = reply->readAll()] { deliver(cache, url, decodeBounded(bytes)); });
    }

    static void deliver(NetworkImageCache* cache, const QUrl& url, QImage image) {
        QMetaObject::invokeMethod(
            cache, [cache, url, image = std::move(image)] { cache->decoded(url, image); },
            Qt::QueuedConnection);
    }

    NetworkImageCache* m_cache;
    QString m_dir;
    QNetworkAccessManager* m_network = nullptr;
};

NetworkImageCache::NetworkImageCache(const QString& cacheDir, QObject* parent)
    : QObject(parent), m_thread(new QThread(this)), m_memory(kMemoryCacheKiB) {
    QString dir = cacheDir;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    }
    m_thread->setObjectName(QStringLiteral("network images"));
    m_fetcher = new Fetcher(this, dir);
    m_fetcher->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_fetcher, &QObject::deleteLater);
    m_thread->start();
}

NetworkImageCache::~NetworkImageCache() { stop(); }

void NetworkImageCache::stop() {
    if (!m_thread->isRunning()) return;
    // The answers that finished are in the disk cache by now; the thread's end deletes the access
    // manager (ending the transfers still running), then the decoders finish what they hold.
    m_thread->quit();
    m_thread->wait();
    m_fetcher = nullptr;
    m_decoders.waitForDone();
}

NetworkImageCache& NetworkImageCache::instance() {
    static auto* cache = [] {
        auto* made = new NetworkImageCache();
        // The shared cache lives as long as the program; its thread ends with the application.
        qAddPostRoutine([] { instance().stop(); });
        return made;
    }();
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
    if (!url.isValid() || url.scheme().isEmpty() || !m_fetcher) {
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
    ++m_networkRequests;
    QMetaObject::invokeMethod(
        m_fetcher, [fetcher = m_fetcher, url] { fetcher->fetch(url); }, Qt::QueuedConnection);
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
                QImage sized = keptSize(image, waiter.size);
                const int cost = static_cast<int>(std::max<qsizetype>(1, sized.sizeInBytes() / 1024));
                pixmap = QPixmap::fromImage(sized);
                m_memory.insert(k, new QPixmap(pixmap), cost);
            }
        }
        waiter.callback(pixmap);
    }
}

}  // namespace app
