// The beat the on-screen view presents on: deadlines that do not slip, the lead learnt from the
// swaps, and a simulated player thread that shows 30 and 60 fps content through it.

#include "desktop/tessel/views/presentation_beat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace tessel;

namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(PresentationBeat, DeadlinesStayOnTheRefreshesAndSkipThoseMissed) {
    PresentationBeat beat;
    beat.start(100, kPeriod);
    // Ten minutes of ticks, each a little late: the 36,000th deadline is still exactly on its
    // refresh (a whole-millisecond interval would have slipped by 12 s).
    double deadline = 100;
    for (int n = 1; n <= 36000; ++n) {
        const double next = beat.nextDeadline(deadline + 0.0003);
        EXPECT_GT(next, deadline);
        deadline = next;
    }
    EXPECT_NEAR(deadline, 100 + 36000 * kPeriod, 1e-6);

    // A thread busy for 50 ms comes back to the first refresh it can still draw for, not to the
    // ones it missed.
    const double busyUntil = deadline + 0.050;
    const double next = beat.nextDeadline(busyUntil);
    EXPECT_GE(next, busyUntil + beat.drawingTime());
    EXPECT_LT(next, busyUntil + beat.drawingTime() + kPeriod);
    EXPECT_NEAR(std::remainder(next - 100, kPeriod), 0, 1e-6);
}

TEST(PresentationBeat, LeadIsTheMedianOfTheLastSwapsAndAStallDoesNotMoveIt) {
    PresentationBeat beat;
    beat.start(0, kPeriod);
    EXPECT_EQ(beat.lead(), 0);
    EXPECT_NEAR(beat.drawingTime(), kPeriod / 2, 1e-12);
    double at = 0;
    for (const double latency : {0.006, 0.004, 0.005, 0.2, 0.005, 0.006, 0.004}) {
        beat.swapped(at, at + latency);
        at += kPeriod;
    }
    EXPECT_NEAR(beat.lead(), 0.005, 1e-9);
    // The next choice comes that much and a drawing time before its deadline.
    const double deadline = beat.nextDeadline(at);
    EXPECT_GE(deadline - beat.lead() - beat.drawingTime(), at);

    // Swaps that wait longer than two refreshes are a stall, not a beat to keep.
    for (int i = 0; i < 15; ++i) beat.swapped(0, 0.5);
    EXPECT_NEAR(beat.lead(), 2 * kPeriod, 1e-9);
}

// The player's thread as the view runs it: a tick chooses the frame for its deadline (the frame
// whose time is within half a frame of it, as the render source's verdict does) and hands it to
// the renderer, it is presented `lead` before the deadline and reaches the screen a composition
// time later, during which the thread does nothing else (a tick due meanwhile runs late), and the
// next tick is armed a drawing time before that presentation.
struct Shown {
    int64_t frame;
    double time;
    double at;
};

// The frames' times start `phase` after the first deadline chosen, as the render source's clock
// starts at the first frame it hands out.
std::vector<Shown> simulate(double fps, double phase, int ticks, double shortest, double longest) {
    // `shortest` and `longest` bound the composition time.
    PresentationBeat beat;
    beat.start(0, kPeriod);
    uint32_t noise = 12345;
    double busyUntil = 0;
    double deadline = 0;
    int64_t queued = 0;  // the head of the frame queue
    double firstFrameAt = -1;
    std::vector<Shown> shown;
    for (int i = 0; i < ticks; ++i) {
        const double tickAt = std::max(busyUntil, deadline - beat.lead() - beat.drawingTime());
        const double shownAt = beat.deadlineAt(tickAt);
        if (firstFrameAt < 0) firstFrameAt = shownAt + phase;
        const double due = firstFrameAt + static_cast<double>(queued) / fps;
        if (due - shownAt < 0.5 / fps) {
            noise = noise * 1664525 + 1013904223;
            const double compose = shortest + (longest - shortest) * (noise >> 8) / double(1 << 24);
            const double presentAt = std::max(tickAt, shownAt - beat.lead());
            busyUntil = presentAt + compose;
            beat.swapped(presentAt, busyUntil);
            shown.push_back({queued++, due, busyUntil});
        }
        deadline = beat.nextDeadline(tickAt);
    }
    return shown;
}

TEST(PresentationBeat, EachFrameReachesTheScreenOnceAtTheRefreshNearestItsTime) {
    struct Case {
        double fps;
        // Where the frames fall between two refreshes.
        double phase;
        double shortestCompose;
        double longestCompose;
    };
    const Case cases[] = {
        {60, 0.004, 0.002, 0.012},
        {60, 0.012, 0.002, 0.012},
        {30, 0.004, 0.002, 0.030},
        {30, 0.020, 0.002, 0.030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fps << " fps, frames " << c.phase * 1000 << " ms after a refresh");
        const std::vector<Shown> shown = simulate(c.fps, c.phase, 1200, c.shortestCompose, c.longestCompose);
        // 20 s of ticks show 20 s of frames, each once, in order: none dropped or held back.
        ASSERT_GE(shown.size(), static_cast<size_t>(c.fps * 20) - 2);
        size_t late = 0;
        for (size_t i = 1; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].frame, shown[i - 1].frame + 1);
            // Once the lead is learnt, each picture is on the screen within half a refresh of
            // its time, give or take how far a composition strays from the lead (a median).
            const double spread = c.longestCompose - c.shortestCompose;
            if (i > 20 && std::abs(shown[i].at - shown[i].time) > kPeriod / 2 + spread) ++late;
        }
        EXPECT_EQ(late, 0u);
    }
}

}  // namespace
