#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThreadPool>

namespace tessel {

// Remembers which downloaded subtitles were chosen for which video, in a property-list file in a
// private folder of the user's cache. The file is read once when the source is made and written
// whole after each new entry, atomically; both on a serial worker, while the map is locked.
class PlistCacheSubtitleDataSouce : public CacheSubtitleDataSouce {
public:
    // The shared source, on the file "TSSubtitleCache/TSSrtInfo.plist" of the user's cache.
    static const std::shared_ptr<PlistCacheSubtitleDataSouce>& singleton();
    // A source on its own file (the shared one uses the user's); starts reading it.
    explicit PlistCacheSubtitleDataSouce(QString srtCacheInfoPath);
    ~PlistCacheSubtitleDataSouce() override;

    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QUrl> fileURL) override;
    void addCache(const QUrl& fileURL, const QUrl& downloadURL) override;

    const QString& srtCacheInfoPath() const { return m_srtCacheInfoPath; }
    QMap<QString, QStringList> srtInfoCaches() const;
    // Waits until the file work queued so far has run.
    void waitForFileWork() { m_fileQueue.waitForDone(); }

    // The map as the file holds it; none for a file that is not a dictionary of lists of texts.
    static std::optional<QMap<QString, QStringList>> readPlist(const QByteArray& bytes);
    static QByteArray writePlist(const QMap<QString, QStringList>& map);

private:
    std::vector<SubtitleInfoPtr> m_infos;
    const QString m_srtCacheInfoPath;
    mutable QMutex m_mutex;
    QMap<QString, QStringList> m_srtInfoCaches;
    QThreadPool m_fileQueue;
};

}  // namespace tessel
