/*
 * Turns each given URL into its own subtitle info, keeping the order and duplicates.
 */
#include "desktop/tessel/subtitles/url_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/url_subtitle_info.h"

namespace tessel {

URLSubtitleDataSouce::URLSubtitleDataSouce(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) m_infos.push_back(URLSubtitleInfo::make(url));
}

}  // namespace tessel
