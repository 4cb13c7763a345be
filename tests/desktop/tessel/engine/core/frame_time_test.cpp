// Frame times from stream timestamps: exact on the stream's timescale, and without wrapping
// around when the product of timestamp and numerator does not fit in 64 bits.

#include "desktop/tessel/engine/core/timebase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tessel::MediaTime;
using tessel::Timebase;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(FrameTime, ExactWhereTheProductFits) {
    struct Case {
        Timebase base;
        int64_t count;
        MediaTime time;
    };
    const Case cases[] = {
        {{1, 90000}, 900000, {900000, 90000}},
        {{1001, 30000}, 30000, {30030000, 30000}},
        {{1001, 30000}, -30, {-30030, 30000}},
        {{1, 1000}, kMax, {kMax, 1000}},
        {{1, 0}, 5, {5, 0}},  // no time base: an invalid time, as before
    };
    for (const Case& c : cases) {
        const MediaTime time = c.base.mediaTime(c.count);
        EXPECT_EQ(time.value, c.time.value) << c.count;
        EXPECT_EQ(time.timescale, c.time.timescale) << c.count;
    }
}

TEST(FrameTime, LargeProductsKeepTheirSignAndSize) {
    struct Case {
        Timebase base;
        int64_t count;
    };
    // The first two fit in microseconds (about 3e14 s); the others do not fit even there.
    const Case cases[] = {
        {{1001, 30000}, kMax / 100}, {{1001, 30000}, -(kMax / 100)}, {{1001, 24000}, kMax},
        {{1001, 24000}, kMin},       {{90000, 1}, kMax / 1000},
    };
    for (const Case& c : cases) {
        const MediaTime time = c.base.mediaTime(c.count);
        const long double seconds = static_cast<long double>(c.count) * c.base.num / c.base.den;
        ASSERT_TRUE(time.isValid()) << c.count;
        EXPECT_EQ(time.value < 0, c.count < 0) << c.count;
        const long double got = static_cast<long double>(time.value) / time.timescale;
        if (std::fabs(seconds) * 1e6L < static_cast<long double>(kMax)) {
            EXPECT_NEAR(static_cast<double>(got / seconds), 1.0, 1e-9) << c.count;
        } else {
            EXPECT_TRUE(time.value == kMax || time.value == kMin)
                << "saturated at the end of the range: " << c.count;
        }
    }
}

}  // namespace
