/*
 * Scans the list for the label, so 360p, 720p, 360p leaves two entries: 360p first, with the third
 * link, then 720p.
 */
#include "app/blocs/player/player_route.h"

#include <algorithm>

namespace app {

void setQuality(std::vector<RecordedVideoQualityModel>& qualities, const QString& label,
                const QString& link) {
    auto it =
        std::find_if(qualities.begin(), qualities.end(),
                     [&label](const RecordedVideoQualityModel& entry) { return entry.quality == label; });
    if (it != qualities.end())
        it->link = link;
    else
        qualities.push_back({label, link});
}

}  // namespace app
