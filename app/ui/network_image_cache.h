#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <vector>

class QThread;

namespace app {

// Network pictures for the whole app: one access manager with a bounded disk cache, pictures
// decoded off the UI thread and never larger than 800 by 600, and a memory cache of pixmaps at
// the size they are shown, so long lists of thumbnails neither refetch nor hold full bitmaps.
// The access manager and its disk cache work on a thread of their own: the files the disk cache
// reads, writes and renames never hold up the UI thread (a list scrolling in new thumbnails).
class NetworkImageCache : public QObject {
    Q_OBJECT

public:
    static constexpr QSize kMaxStoredSize{800, 600};

    using Callback = std::function<void(const QPixmap& pixmap)>;  // null pixmap: failed

    // `cacheDir` empty: the app's cache folder.
    explicit NetworkImageCache(const QString& cacheDir = {}, QObject* parent = nullptr);
    ~NetworkImageCache() override;

    static NetworkImageCache& instance();

    // The picture at `url` scaled to cover `displaySize` (a side of 0 follows the other; both 0:
    // as stored). The callback runs on the UI thread, at once when the memory cache has it;
    // `receiver` gone means it never runs.
    void load(const QUrl& url, const QSize& displaySize, QObject* receiver, Callback callback);
    // The memory cache's copy, or null.
    QPixmap cached(const QUrl& url, const QSize& displaySize) const;

    int networkRequests() const { return m_networkRequests; }
    int decodedImages() const { return m_decoded; }
    void clearMemory();

private:
    struct Waiter {
        QSize size;
        QPointer<QObject> receiver;
        Callback callback;
    };
    class Fetcher;

    static QString key(const QUrl& url, const QSize& size);
    void decoded(const QUrl& url, const QImage& image);
    // Ends the fetching thread, once what it has fetched is stored and decoded.
    void stop();

    QThread* m_thread = nullptr;
    Fetcher* m_fetcher = nullptr;  // lives on m_thread
    QThreadPool m_decoders;
    mutable QCache<QString, QPixmap> m_memory;
    QHash<QUrl, std::vector<Waiter>> m_waiting;
    int m_networkRequests = 0;
    int m_decoded = 0;
};

}  // namespace app
