#pragma once

#include "desktop/tessel/controls/control_events.h"

namespace tessel {

class TSSlider;

// Receives the values a `TSSlider` commits.
class TSSliderDelegate {
public:
    virtual ~TSSliderDelegate() = default;
    virtual void slider(double value, ControlEvents event) = 0;
};

}  // namespace tessel
