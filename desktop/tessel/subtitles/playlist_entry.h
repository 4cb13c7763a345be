#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

namespace tessel {

// One playlist item: its title, the media URL, and the attributes of its "#EXTINF:" line and of
// the option lines after it ("duration", "tvg-id", "user-agent", "GRP", ...).
struct PlaylistEntry {
    QString title;
    QUrl url;
    QMap<QString, QString> attributes;

    bool operator==(const PlaylistEntry&) const = default;
};

}  // namespace tessel
