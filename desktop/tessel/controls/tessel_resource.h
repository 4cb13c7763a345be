#pragma once

#include "desktop/tessel/controls/tessel_resource_definition.h"
#include "desktop/tessel/controls/ts_now_playable_metadata.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

namespace tessel {

class SubtitleDataSouce;
class TSOptions;

// What a player view plays: a titled item with one or more variants, an optional cover, extra
// subtitles, playlist attributes and the now-playing metadata. Held by shared pointer; two
// resources are the same when their definitions' URLs are, in order. Only the metadata changes.
class TesselResource {
public:
    using Extinf = QMap<QString, QString>;

    // The metadata starts as the name alone.
    TesselResource(QString name, std::vector<TesselResourceDefinition> definitions, std::optional<QUrl> cover,
                   std::shared_ptr<SubtitleDataSouce> subtitleDataSouce, std::optional<Extinf> extinf);
    // One variant of `url` with an empty label. Given subtitle URLs (even none) are kept for the
    // subtitle source that offers them.
    TesselResource(const QUrl& url, std::shared_ptr<TSOptions> options, QString name,
                   std::optional<QUrl> cover, std::optional<QList<QUrl>> subtitleURLs,
                   std::optional<Extinf> extinf);

    const QString& name() const { return m_name; }
    const std::vector<TesselResourceDefinition>& definitions() const { return m_definitions; }
    const std::optional<QUrl>& cover() const { return m_cover; }
    const std::shared_ptr<SubtitleDataSouce>& subtitleDataSouce() const { return m_subtitleDataSouce; }
    // The subtitle URLs the resource was made with; none when it was given none.
    const std::optional<QList<QUrl>>& subtitleURLs() const { return m_subtitleURLs; }
    const std::optional<TSNowPlayableMetadata>& nowPlayingInfo() const { return m_nowPlayingInfo; }
    void setNowPlayingInfo(std::optional<TSNowPlayableMetadata> info) { m_nowPlayingInfo = std::move(info); }
    const std::optional<Extinf>& extinf() const { return m_extinf; }

    bool operator==(const TesselResource& other) const { return m_definitions == other.m_definitions; }

private:
    QString m_name;
    std::vector<TesselResourceDefinition> m_definitions;
    std::optional<QUrl> m_cover;
    std::shared_ptr<SubtitleDataSouce> m_subtitleDataSouce;
    std::optional<QList<QUrl>> m_subtitleURLs;
    std::optional<TSNowPlayableMetadata> m_nowPlayingInfo;
    std::optional<Extinf> m_extinf;
};

// The count of definitions, then each URL in order, so equal resources hash alike.
size_t qHash(const TesselResource& resource, size_t seed = 0);

}  // namespace tessel
