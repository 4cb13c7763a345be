#pragma once

namespace tessel {

// The state of a track buffer's decoding.
enum class MECodecState { idle, decoding, flush, closed, failed, finished };

}  // namespace tessel
