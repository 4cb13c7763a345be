#pragma once

#include <variant>
#include <vector>

#include <QString>

#include "app/blocs/player/player_route.h"
#include "app/models/video_qualities_choice.h"

namespace app {

// One row of the quality sheet: its label and the entry of the mode's list it stands for.
struct QualityRow {
    QString label;
    std::size_t entry = 0;
    bool operator==(const QualityRow&) const = default;
};
// Live links in order without the "fast server" ones; media-id qualities last first; the other
// lists in order.
std::vector<QualityRow> qualityRows(const VideoQualitiesChoice& choice);

// What a tap on `entry` does: a player to open, or (links to download) the deciphered link the
// sheet closes with.
using QualityOutcome = std::variant<PlayerRoute, QString>;
QualityOutcome chooseQuality(const VideoQualitiesChoice& choice, std::size_t entry);

// The link's path ends with ".mp4", in any case; a link that does not parse is not.
bool isMp4Url(const QString& url);

}  // namespace app
