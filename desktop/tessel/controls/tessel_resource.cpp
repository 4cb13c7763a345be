/*
 * Builds playable items and hashes them. Both ways of construction end in the first constructor,
 * which also derives the initial metadata, so that step exists once.
 */
#include "desktop/tessel/controls/tessel_resource.h"

#include <QHash>

namespace tessel {

TesselResource::TesselResource(QString name, std::vector<TesselResourceDefinition> definitions,
                               std::optional<QUrl> cover,
                               std::shared_ptr<SubtitleDataSouce> subtitleDataSouce,
                               std::optional<Extinf> extinf)
    : m_name(std::move(name)),
      m_definitions(std::move(definitions)),
      m_cover(std::move(cover)),
      m_subtitleDataSouce(std::move(subtitleDataSouce)),
      m_extinf(std::move(extinf)) {
    TSNowPlayableMetadata metadata;
    // Reads the member, not the parameter, because the parameter has already been moved from.
    metadata.title = m_name;
    m_nowPlayingInfo = metadata;
}

TesselResource::TesselResource(const QUrl& url, std::shared_ptr<TSOptions> options, QString name,
                               std::optional<QUrl> cover, std::optional<QList<QUrl>> subtitleURLs,
                               std::optional<Extinf> extinf)
    : TesselResource(std::move(name), {TesselResourceDefinition(url, QString(), std::move(options))},
                     std::move(cover), nullptr, std::move(extinf)) {
    // Assigned in the body because a delegating constructor cannot initialise members itself.
    m_subtitleURLs = std::move(subtitleURLs);
}

// Names, labels and options are left out, as equality ignores them too: resources differing just
// in those must hash alike.
size_t qHash(const TesselResource& resource, size_t seed) {
    seed = qHashMulti(seed, resource.definitions().size());
    for (const TesselResourceDefinition& definition : resource.definitions())
        seed = qHashMulti(seed, definition.url);
    return seed;
}

}  // namespace tessel
