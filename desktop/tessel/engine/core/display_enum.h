#pragma once

namespace tessel {

// Display modes of the video output.
enum class DisplayEnum { plane, vr, vrBox };

}  // namespace tessel
