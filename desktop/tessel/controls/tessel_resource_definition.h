#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>
#include <memory>

namespace tessel {

class TSOptions;

// One playable variant of a resource: what the engine opens, its label, and the engine options it
// opens with (shared by every copy, so changes made while it plays reach later openings). Known by
// its URL alone.
struct TesselResourceDefinition {
    QUrl url;
    QString definition;
    std::shared_ptr<TSOptions> options;

    TesselResourceDefinition(QUrl url, QString definition, std::shared_ptr<TSOptions> options);
    // Labelled by the URL's last path component, with new default options.
    explicit TesselResourceDefinition(const QUrl& url);

    bool operator==(const TesselResourceDefinition& other) const { return url == other.url; }
};

inline size_t qHash(const TesselResourceDefinition& definition, size_t seed = 0) {
    return qHash(definition.url, seed);
}

}  // namespace tessel
