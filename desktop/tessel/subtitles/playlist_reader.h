#pragma once

#include "desktop/tessel/subtitles/playlist_entry.h"
#include "desktop/tessel/subtitles/text_scanner.h"

#include <QByteArray>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace tessel {

// Extended M3U playlists. Malformed text never fails: lines that are not entries are skipped,
// entries without a usable URL are dropped, and text that is not M3U gives no entries.
class PlaylistReader {
public:
    // Reads or fetches the playlist; entries written "./path" are resolved against its folder.
    static QCoro::Task<std::vector<PlaylistEntry>> parsePlaylist(QUrl url);
    static std::vector<PlaylistEntry> parsePlaylist(const QByteArray& bytes);
    // One entry from the scanner's position; nothing for a line that is not "#EXTINF:".
    static std::optional<PlaylistEntry> parseM3U(TextScanner& scanner);
};

}  // namespace tessel
