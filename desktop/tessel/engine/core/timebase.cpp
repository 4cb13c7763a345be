#include "desktop/tessel/engine/core/timebase.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <limits>

namespace tessel {

MediaTime Timebase::mediaTime(int64_t count) const {
    int64_t value = 0;
    if (!__builtin_mul_overflow(count, static_cast<int64_t>(num), &value)) return {value, den};
    constexpr int32_t kMicroseconds = 1000000;
    // Far-off times (or timestamps that are not times at all) keep their sign and their size as
    // far as 64 bits go, instead of wrapping around.
    if (den > 0 && num > 0) {
        const int64_t micro =
            av_rescale_rnd(count, static_cast<int64_t>(num) * kMicroseconds, den,
                           static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        if (micro != std::numeric_limits<int64_t>::min() || count == std::numeric_limits<int64_t>::min())
            return {micro, kMicroseconds};
    }
    const bool negative = (count < 0) != (num < 0);
    return {negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max(),
            den > 0 ? kMicroseconds : den};
}

}  // namespace tessel
