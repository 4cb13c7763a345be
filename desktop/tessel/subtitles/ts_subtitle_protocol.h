#pragma once

#include "desktop/tessel/subtitles/subtitle_part.h"

#include <vector>

namespace tessel {

// Time lookup: the parts to show at a time in seconds, in order.
class TSSubtitleProtocol {
public:
    virtual ~TSSubtitleProtocol() = default;
    virtual std::vector<SubtitlePartPtr> search(double time) const = 0;
};

}  // namespace tessel
