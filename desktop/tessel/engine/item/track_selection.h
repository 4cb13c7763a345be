#pragma once

#include <memory>

namespace tessel {

class MEPlayerItem;
class MediaPlayerTrack;

// Makes `track` the one enabled stream of its kind (text subtitles all stay enabled) and, where
// the change needs the demuxer to deliver from the current position, seeks there. True when it
// seeks; false for a track already enabled, one that is not a stream of the input, a text
// subtitle, or an image subtitle while the options do not seek for those.
bool selectTrack(MEPlayerItem& item, const std::shared_ptr<MediaPlayerTrack>& track);

}  // namespace tessel
