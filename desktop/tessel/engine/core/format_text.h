#pragma once

#include "desktop/tessel/engine/core/time_type.h"

#include <QString>
#include <cstdint>

namespace tessel {

// The time text of a whole number of seconds: "01:05", "1:02:05", "01:05.00".
QString toString(int64_t seconds, TimeType type);
// As above with the seconds rounded up to the next whole number.
QString toString(double seconds, TimeType type);
// The short text of a count is kmFormatted of the subtitle text core, which the engine shares.

}  // namespace tessel
