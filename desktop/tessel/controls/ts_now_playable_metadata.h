#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tessel {

// The kind of media the now-playing centre is told about.
enum class MPNowPlayingInfoMediaType : unsigned { none = 0, audio = 1, video = 2 };

// The keys of the now-playing map, as the now-playing centre reads them.
inline const QString MPNowPlayingInfoPropertyMediaType = QStringLiteral("mediaType");
inline const QString MPNowPlayingInfoPropertyIsLiveStream = QStringLiteral("isLiveStream");
inline const QString MPMediaItemPropertyTitle = QStringLiteral("title");
inline const QString MPMediaItemPropertyArtist = QStringLiteral("artist");
inline const QString MPMediaItemPropertyArtwork = QStringLiteral("artwork");
inline const QString MPMediaItemPropertyAlbumArtist = QStringLiteral("albumArtist");
inline const QString MPMediaItemPropertyAlbumTitle = QStringLiteral("albumTitle");

// What a player publishes about the item it plays. Absent fields are left out of the map.
struct TSNowPlayableMetadata {
    std::optional<MPNowPlayingInfoMediaType> mediaType;
    std::optional<bool> isLiveStream;
    QString title;
    std::optional<QString> artist;
    // The picture, answered at its own size for any requested size.
    std::optional<QImage> artwork;
    std::optional<QString> albumArtist;
    std::optional<QString> albumTitle;

    // The map for the now-playing centre: the media type as an unsigned number, the live flag as a
    // Boolean, the texts, the artwork as a QImage.
    QVariantMap nowPlayingInfo() const;
};

}  // namespace tessel
