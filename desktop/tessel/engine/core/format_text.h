#pragma once

#include "desktop/tessel/engine/core/time_type.h"

#include <QString>
#include <cstdint>
#include <type_traits>

namespace tessel {

// The time text of a whole number of seconds: "01:05", "1:02:05", "01:05.00".
QString toString(int64_t seconds, TimeType type);
// As above with the seconds rounded up to the next whole number.
QString toString(double seconds, TimeType type);

// The short text of a count in the current locale: "1.5M", "12.3K", "999".
QString kmFormatted(double value);
template <typename Integer>
    requires std::is_integral_v<Integer>
QString kmFormatted(Integer value) {
    return kmFormatted(static_cast<double>(value));
}

}  // namespace tessel
