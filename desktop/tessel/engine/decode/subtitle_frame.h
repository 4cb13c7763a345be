#pragma once

#include "desktop/tessel/engine/core/object_queue_item.h"

#include <memory>

namespace tessel {

class SubtitlePart;

// One decoded subtitle on its way to the subtitle view. The decoder sets its timing.
class SubtitleFrame : public MEFrame {
public:
    SubtitleFrame(std::shared_ptr<const SubtitlePart> part, Timebase timebase) : m_part(std::move(part)) {
        setTimebase(timebase);
    }

    const std::shared_ptr<const SubtitlePart>& part() const { return m_part; }

private:
    std::shared_ptr<const SubtitlePart> m_part;
};

}  // namespace tessel
