/*
 * Remembers which subtitle URLs were chosen for each media file, in memory and in a property list
 * on disk. The constructor queues the read of the file, addCache changes the map and queues a
 * write, and searchSubtitle answers from the map alone. The worker and the callers share
 * m_srtInfoCaches, which m_mutex guards; file access stays on the single worker and outside the
 * lock. A missing or unreadable file counts as an empty cache.
 */
#include "desktop/tessel/subtitles/plist_cache_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tessel {

namespace {

// Reads <array> of <string>s at the reader's position; none for anything else inside.
std::optional<QStringList> readStringArray(QXmlStreamReader& xml) {
    // Expects the reader on the array's start tag. The loop ends at the matching end tag but also
    // on malformed XML, which readPlist's last check catches.
    QStringList list;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"string") return std::nullopt;
        list.push_back(xml.readElementText());
        if (xml.hasError()) return std::nullopt;
    }
    return list;
}

}  // namespace

const std::shared_ptr<PlistCacheSubtitleDataSouce>& PlistCacheSubtitleDataSouce::singleton() {
    static const std::shared_ptr<PlistCacheSubtitleDataSouce> shared = [] {
        const QString folder = privateFolder(QStringLiteral("TSSubtitleCache"));
        // Without our folder the path stays empty: nothing is read or written.
        return std::make_shared<PlistCacheSubtitleDataSouce>(
            folder.isEmpty() ? QString() : folder + QStringLiteral("/TSSrtInfo.plist"));
    }();
    return shared;
}

PlistCacheSubtitleDataSouce::PlistCacheSubtitleDataSouce(QString srtCacheInfoPath)
    : m_srtCacheInfoPath(std::move(srtCacheInfoPath)) {
    // One worker: the file's reads and writes run in the order they were asked for.
    m_fileQueue.setMaxThreadCount(1);
    // The read is queued first, so a write asked for by an early addCache cannot replace the file
    // before its entries are in the map.
    m_fileQueue.start([this] {
        QFile file(m_srtCacheInfoPath);
        std::optional<QMap<QString, QStringList>> read;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxBodyBytes) read = readPlist(file.readAll());
        QMutexLocker lock(&m_mutex);
        // Choices made while the file was being read are kept after the file's own.
        QMap<QString, QStringList> merged = read.value_or(QMap<QString, QStringList>());
        for (auto it = m_srtInfoCaches.cbegin(); it != m_srtInfoCaches.cend(); ++it) {
            // File [a] and memory [a, b] give [a, b]; a key the file lacks starts from an empty
            // list.
            QStringList& list = merged[it.key()];
            for (const QString& entry : it.value())
                if (!list.contains(entry)) list.push_back(entry);
        }
        m_srtInfoCaches = std::move(merged);
    });
}

// Queued tasks use this object, so they must finish before its members go; the last queued write
// also gets its turn.
PlistCacheSubtitleDataSouce::~PlistCacheSubtitleDataSouce() { m_fileQueue.waitForDone(); }

QMap<QString, QStringList> PlistCacheSubtitleDataSouce::srtInfoCaches() const {
    QMutexLocker lock(&m_mutex);
    return m_srtInfoCaches;
}

QCoro::Task<std::vector<SubtitleInfoPtr>> PlistCacheSubtitleDataSouce::searchSubtitle(
    std::optional<QUrl> fileURL) {
    m_infos.clear();
    std::vector<SubtitleInfoPtr> infos;
    if (!fileURL) co_return infos;
    // The key must be spelled as addCache spells it, fully encoded, or the lookup misses. Until
    // the queued read has finished, just the choices added since construction are found.
    const QStringList chosen = srtInfoCaches().value(fileURL->toString(QUrl::FullyEncoded));
    for (const QString& text : chosen) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.isEmpty()) continue;
        std::shared_ptr<URLSubtitleInfo> info = URLSubtitleInfo::make(url);
        info->comment = QStringLiteral("local");
        infos.push_back(info);
    }
    // A copy goes out: the task takes what it returns by moving it.
    m_infos = infos;
    co_return infos;
}

void PlistCacheSubtitleDataSouce::addCache(const QUrl& fileURL, const QUrl& downloadURL) {
    const QString key = fileURL.toString(QUrl::FullyEncoded);
    const QString entry = downloadURL.toString(QUrl::FullyEncoded);
    {
        QMutexLocker lock(&m_mutex);
        QStringList& list = m_srtInfoCaches[key];
        if (list.contains(entry)) return;
        list.push_back(entry);
    }
    m_fileQueue.start([this] {
        QByteArray bytes;
        {
            QMutexLocker lock(&m_mutex);
            // The map is read when the task runs, not when it was queued, so it includes choices
            // added meanwhile; the lock is gone before the slow disk work.
            bytes = writePlist(m_srtInfoCaches);
        }
        // Written beside and renamed over: a crash mid-write never leaves half a file.
        QSaveFile file(m_srtCacheInfoPath);
        // Without commit the old file stays as it was, so a short write loses nothing already
        // stored.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
    });
}

std::optional<QMap<QString, QStringList>> PlistCacheSubtitleDataSouce::readPlist(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"plist") return std::nullopt;
    if (!xml.readNextStartElement() || xml.name() != u"dict") return std::nullopt;
    QMap<QString, QStringList> map;
    while (xml.readNextStartElement()) {
        // Inside dict, keys and arrays must alternate; any other layout refuses the whole file
        // instead of loading part of it.
        if (xml.name() != u"key") return std::nullopt;
        const QString key = xml.readElementText();
        if (!xml.readNextStartElement() || xml.name() != u"array") return std::nullopt;
        std::optional<QStringList> list = readStringArray(xml);
        if (!list) return std::nullopt;
        map.insert(key, *list);
    }
    // The loop ends the same way at the closing tag and at broken XML; a file cut off halfway is
    // told apart here.
    if (xml.hasError()) return std::nullopt;
    return map;
}

QByteArray PlistCacheSubtitleDataSouce::writePlist(const QMap<QString, QStringList>& map) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("dict"));
    // QMap runs in key order, so equal maps give equal bytes.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        xml.writeTextElement(QStringLiteral("key"), it.key());
        xml.writeStartElement(QStringLiteral("array"));
        for (const QString& text : it.value()) xml.writeTextElement(QStringLiteral("string"), text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace tessel
