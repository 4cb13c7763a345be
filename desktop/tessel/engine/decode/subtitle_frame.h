#pragma once

#include "desktop/tessel/engine/core/object_queue_item.h"

#include "desktop/tessel/subtitles/subtitle_part.h"

#include <memory>

namespace tessel {

// One decoded subtitle on its way to the subtitle view. The decoder sets its timing.
class SubtitleFrame : public MEFrame {
public:
    SubtitleFrame(SubtitlePartPtr part, Timebase timebase) : m_part(std::move(part)) {
        setTimebase(timebase);
    }

    // The subtitle model re-fonts the part's text once it shows it.
    const SubtitlePartPtr& part() const { return m_part; }

private:
    SubtitlePartPtr m_part;
};

}  // namespace tessel
