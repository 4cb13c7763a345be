#pragma once

namespace tessel {

// Formats of time texts.
enum class TimeType { min = 0, hour, minOrHour, millisecond };

}  // namespace tessel
