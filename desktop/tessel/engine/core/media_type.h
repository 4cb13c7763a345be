#pragma once

namespace tessel {

// The kind of a track or buffer.
enum class MediaType { video, audio, subtitle, closedCaption, data, unknown };

}  // namespace tessel
