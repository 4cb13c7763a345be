/*
 * Turns the metadata into the keyed map, adding an optional field's key only when that field holds
 * a value.
 */
#include "desktop/tessel/controls/ts_now_playable_metadata.h"

namespace tessel {

QVariantMap TSNowPlayableMetadata::nowPlayingInfo() const {
    QVariantMap info;
    if (mediaType) info.insert(MPNowPlayingInfoPropertyMediaType, static_cast<unsigned>(*mediaType));
    if (isLiveStream) info.insert(MPNowPlayingInfoPropertyIsLiveStream, *isLiveStream);
    // The title is not optional, so its key is there even when the text is empty.
    info.insert(MPMediaItemPropertyTitle, title);
    if (artist) info.insert(MPMediaItemPropertyArtist, *artist);
    if (artwork) info.insert(MPMediaItemPropertyArtwork, *artwork);
    if (albumArtist) info.insert(MPMediaItemPropertyAlbumArtist, *albumArtist);
    if (albumTitle) info.insert(MPMediaItemPropertyAlbumTitle, *albumTitle);
    return info;
}

}  // namespace tessel
